#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

/** The computer's own delayed shutdown and its abort. Failures are logged and otherwise ignored. */
class OsShutdown
{
public:
    virtual ~OsShutdown() = default;

    /** Asks the operating system to shut the computer down in `seconds`; completes when the command returned. */
    [[nodiscard]] virtual QCoro::Task<> shutdownAfter(int seconds) = 0;
    /** Calls off a pending shutdown; completes when the command returned. */
    [[nodiscard]] virtual QCoro::Task<> abort() = 0;
};

/**
 * Runs the platform's shutdown program with an argument list (never a shell), on a worker thread.
 * Linux: "-h +M" with M the seconds in whole minutes rounded up, and "-c"; Windows: "-s -t s" and "-a".
 * The program is "shutdown" unless VOLTARA_SHUTDOWN_COMMAND names another one (demos and tests).
 */
class ProcessOsShutdown final : public OsShutdown
{
public:
    /** The program from VOLTARA_SHUTDOWN_COMMAND, else "shutdown". */
    ProcessOsShutdown();
    explicit ProcessOsShutdown(QString program);

    [[nodiscard]] QCoro::Task<> shutdownAfter(int seconds) override;
    [[nodiscard]] QCoro::Task<> abort() override;

    [[nodiscard]] const QString &program() const { return m_program; }

    [[nodiscard]] static QStringList shutdownArguments(int seconds);
    [[nodiscard]] static QStringList abortArguments();
    [[nodiscard]] static QString defaultProgram();

private:
    QCoro::Task<> run(QStringList arguments);

    QString m_program;
};
