#include "smtp_peer.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A function-local static, so the directory exists from first use until process exit and the
// certificate and key share it.
QTemporaryDir &certificateDir()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString SmtpPeer::certificate()
{
    // The lambda runs once per process because it initialises a local static; later calls return
    // the cached certificate path.
    static const QString path = [] {
        const QString cert = certificateDir().filePath(QStringLiteral("cert.pem"));
        const QString key = certificateDir().filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral(OPENSSL_PROGRAM),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert});
        openssl.waitForFinished(60000);
        return cert;
    }();
    return path;
}

SmtpPeer::SmtpPeer(Mode mode)
{
    // certificate() runs first so the key file exists; the key path is rebuilt from the same
    // directory.
    const QString cert = certificate();
    const QString key = certificateDir().filePath(QStringLiteral("key.pem"));
    // The script's error output goes to the test's own stderr, and its standard output stays
    // readable for the READY line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(SMTP_PEER_PYTHON),
                    {QStringLiteral(SMTP_PEER_SCRIPT),
                     mode == Mode::smtps ? QStringLiteral("smtps") : QStringLiteral("starttls"), cert, key,
                     m_outbox.path()});
    if (!m_process.waitForStarted(10000)) {
        ADD_FAILURE() << "the SMTP peer did not start";
        return;
    }
    // Waits up to 20 s at a time until a whole line is buffered, and stops as soon as a wait times
    // out.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("READY ")) {
        ADD_FAILURE() << "the SMTP peer did not come up: " << line.constData();
        return;
    }
    // mid(6) skips "READY ", so "READY 2525" gives port 2525; text that is not a number gives 0
    // and isRunning() stays false.
    m_port = static_cast<quint16>(line.mid(6).toUInt());
}

SmtpPeer::~SmtpPeer()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QList<QJsonObject> SmtpPeer::messages() const
{
    QList<QJsonObject> result;
    const QDir dir(m_outbox.path());
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        result.append(QJsonDocument::fromJson(file.readAll()).object());
    }
    return result;
}
