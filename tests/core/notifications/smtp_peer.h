#pragma once

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

/**
 * A throwaway certificate for 127.0.0.1 and an aiosmtpd server using it, bound to the loopback interface. The
 * server exits when the object goes (its standard input closes), also if the test process dies.
 */
class SmtpPeer
{
public:
    enum class Mode { starttls, smtps };

    /** Creates the certificate once per process; its path is the CA file the client is told to trust. */
    static QString certificate();

    explicit SmtpPeer(Mode mode);
    ~SmtpPeer();

    [[nodiscard]] bool isRunning() const { return m_port != 0; }
    [[nodiscard]] quint16 port() const { return m_port; }
    /** The delivered messages in arrival order. */
    [[nodiscard]] QList<QJsonObject> messages() const;

private:
    QTemporaryDir m_outbox;
    QProcess m_process;
    quint16 m_port = 0;
};
