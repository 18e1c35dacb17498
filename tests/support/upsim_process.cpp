/*
 * Runs the upsim simulator as a child process for integration tests. start launches it with a
 * ports directory, a name and a control socket path, and then waits for its first stdout line,
 * which names the serial port. command sends one scenario line over that socket. The destructor
 * stops the child: it asks first, then kills.
 */
#include "upsim_process.h"

#include <QElapsedTimer>
#include <QLocalSocket>

UpsimProcess::~UpsimProcess()
{
    // terminate asks the child to stop (SIGTERM on Unix); if it is still running after 5 s it is
    // killed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

bool UpsimProcess::start(const QString &portsDir, const QString &name, const QStringList &extraArguments)
{
    m_controlPath = portsDir + QLatin1Char('/') + name + QStringLiteral(".sock");
    // Only stderr is forwarded to the test's output; stdout stays readable here for the ready
    // line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(UPSIM_BINARY),
                    QStringList{QStringLiteral("--ports"), portsDir, QStringLiteral("--name"), name,
                                QStringLiteral("--control"), m_controlPath} +
                        extraArguments);
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    QByteArray out;
    QElapsedTimer deadline;
    deadline.start();
    // Collects stdout until a whole line has arrived, 20 s have passed, or the child has stopped
    // running.
    while (!out.contains('\n') && deadline.elapsed() < 20000 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(500);
        out += m_process.readAllStandardOutput();
    }
    // Without a newline, indexOf gives -1 and left keeps the whole buffer, which then fails the
    // prefix check. For example, "ready /dev/pts/5\n" gives "/dev/pts/5" after mid(6).
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("ready ")) {
        return false;
    }
    m_portPath = QString::fromLocal8Bit(line.mid(6));
    return true;
}

QString UpsimProcess::command(const QString &line)
{
    // The control socket answers once the command has taken effect, so the test knows the UPS's state.
    QLocalSocket socket;
    socket.connectToServer(m_controlPath);
    if (!socket.waitForConnected(5000)) {
        return QStringLiteral("error: no control socket");
    }
    socket.write((line + QLatin1Char('\n')).toUtf8());
    QByteArray answer;
    // Reads until the answer's newline, or until 5 s pass with nothing arriving; a partial answer
    // is returned trimmed.
    while (!answer.contains('\n') && socket.waitForReadyRead(5000)) {
        answer += socket.readAll();
    }
    return QString::fromUtf8(answer).trimmed();
}
