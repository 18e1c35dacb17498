#pragma once

#include <QProcess>
#include <QString>

/** A running simulated UPS for integration tests; stopped when this object goes. */
class UpsimProcess
{
public:
    UpsimProcess() = default;
    ~UpsimProcess();

    /** Starts `upsim` announcing its port as `name` in `portsDir`; waits until it is ready. */
    bool start(const QString &portsDir, const QString &name, const QStringList &extraArguments = {});
    /** Sends a scenario command on the control socket and returns the simulator's answer ("ok" when done). */
    QString command(const QString &line);

    [[nodiscard]] const QString &portPath() const { return m_portPath; }

private:
    QProcess m_process;
    QString m_portPath;
    QString m_controlPath;
};
