// The real upsim program: its pseudo-terminal as the application opens it, its descriptor and its control socket.
#include "qt_print.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kBoundMs = 10000; // generous bounds on waits: nothing here measures time

// Same reply forms as the model tests, checked here on bytes that crossed the pseudo-terminal.
const QRegularExpression kStatusForm(
    QStringLiteral(R"(^\(\d+\.\d+ (?:@@@\.@|\d+\.\d+) \d+\.\d+ \d{3} \d+\.\d+ \d+\.\d+ \d+\.\d+ [01]{8}$)"));
const QRegularExpression kIdentityForm(
    QStringLiteral(R"(^#\s+Zorvantel Kavro - UNIFIED\s+\d+\.\d+\.\d+(\.\d+)?$)"));

/** One session on the simulated port, opened the way a serial port is. */
class Session
{
public:
    // O_NOCTTY keeps the port from becoming the test's controlling terminal. O_NONBLOCK keeps the
    // open from blocking.
    explicit Session(const QString &port)
        : m_fd(::open(port.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
        // Raw mode is applied only when the open succeeded, so CR is not translated and input is
        // not line-buffered. A failed open leaves m_fd negative, and isOpen() reports it.
        termios settings{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &settings) == 0) {
            ::cfmakeraw(&settings);
            ::tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~Session()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

    /** Sends `request` + CR and returns the reply up to its CR (excluded); empty when none came. */
    QByteArray ask(const QByteArray &request)
    {
        const QByteArray line = request + '\r';
        // A short write counts as failure and returns an empty reply.
        if (::write(m_fd, line.constData(), static_cast<size_t>(line.size())) != line.size()) {
            return {};
        }
        QByteArray reply;
        // A reply may arrive in several reads (the chunked option splits it 300 ms apart). Reading
        // goes on until a CR ends the buffer; a poll timeout, end of file or read error returns
        // empty.
        while (!reply.endsWith('\r')) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, kBoundMs) <= 0) {
                return {};
            }
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                return {};
            }
            reply.append(buffer, n);
        }
        reply.chop(1);
        return reply;
    }

    /** Whether the line has gone away (the cable was pulled). */
    bool hungUp()
    {
        // A poll timeout is not a hang-up. Otherwise POLLHUP, or a read giving 0 or an error,
        // counts as one.
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, kBoundMs) <= 0) {
            return false;
        }
        char byte = 0;
        return (p.revents & POLLHUP) != 0 || ::read(m_fd, &byte, 1) <= 0;
    }

private:
    int m_fd = -1;
};

class UpsimProcess : public ::testing::Test
{
protected:
    // The name "ups" makes the descriptor "ups.port" in the temporary directory. Stderr is
    // forwarded, and the first "ready" line must name a /dev path.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        upsim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        upsim.start(QStringLiteral(UPSIM_BINARY), {"--ports", dir.path(), "--name", "ups", "--control", controlPath()});
        ASSERT_TRUE(upsim.waitForStarted(kBoundMs));
        // Standard input ends at once, as in a demo run in the background: the simulator must carry on.
        upsim.closeWriteChannel();
        port = nextReadyPort();
        ASSERT_TRUE(port.startsWith("/dev/")) << port.toStdString();
    }
    void TearDown() override
    {
        // Tests that already quit or sent SIGTERM leave nothing to kill.
        if (upsim.state() != QProcess::NotRunning) {
            upsim.kill();
            upsim.waitForFinished(kBoundMs);
        }
    }

    [[nodiscard]] QString controlPath() const { return dir.filePath(QStringLiteral("control")); }
    [[nodiscard]] QString descriptorPath() const { return dir.filePath(QStringLiteral("ups.port")); }

    /** The port of the next "ready <port>" line on standard output. */
    QString nextReadyPort()
    {
        QElapsedTimer bound;
        bound.start();
        // Waits in 500 ms slices until a whole line is buffered, kBoundMs passes, or the process
        // stops.
        while (!upsim.canReadLine() && bound.elapsed() < kBoundMs && upsim.state() == QProcess::Running) {
            upsim.waitForReadyRead(500);
        }
        const QByteArray line = upsim.readLine().trimmed();
        // A line without "ready " is returned whole, so an assertion shows the program's message.
        return line.startsWith("ready ") ? QString::fromLocal8Bit(line.mid(6)) : QString::fromLocal8Bit(line);
    }

    /** Sends one command on the control socket and returns its answer line. */
    QString control(const QString &line)
    {
        // Connects on first use and keeps the connection for later commands.
        if (socket.state() != QLocalSocket::ConnectedState) {
            socket.connectToServer(controlPath());
            if (!socket.waitForConnected(kBoundMs)) {
                return QStringLiteral("(no connection)");
            }
        }
        socket.write((line + QLatin1Char('\n')).toUtf8());
        socket.waitForBytesWritten(kBoundMs);
        // The empty loop waits until a whole answer line has arrived or a wait times out.
        while (!socket.canReadLine() && socket.waitForReadyRead(kBoundMs)) {
        }
        return QString::fromUtf8(socket.readLine()).trimmed();
    }

    QByteArray descriptor() const
    {
        QFile file(descriptorPath());
        // An absent descriptor reads as empty, which tests use to tell it was withdrawn.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QProcess upsim;
    QLocalSocket socket;
    QString port;
};

} // namespace

TEST_F(UpsimProcess, AnswersOnItsPortAcrossSessionsAndEndsCleanlyOnQuit)
{
    // The descriptor is three key=value lines: port, hardware id and description, each ending in a
    // newline.
    EXPECT_EQ(descriptor(), "port=" + port.toLocal8Bit() + "\nhardware_id=USB\\VID_0403&PID_6001\n"
                                                           "description=UPS simulator\n");
    {
        Session session(port);
        ASSERT_TRUE(session.isOpen());
        const QByteArray status = session.ask("Q1");
        EXPECT_TRUE(kStatusForm.match(QString::fromLatin1(status)).hasMatch()) << status.toStdString();
        const QByteArray identity = session.ask("I");
        EXPECT_TRUE(kIdentityForm.match(QString::fromLatin1(identity)).hasMatch()) << identity.toStdString();
    }
    // The application closes its port between discovery and use; the line must survive that.
    Session session(port);
    EXPECT_TRUE(kIdentityForm.match(QString::fromLatin1(session.ask("I"))).hasMatch());

    EXPECT_EQ(control("grid off"), "ok");
    // After "grid off" on the control socket, the next "Q1" on the port reads zero input and only
    // the grid-failure bit.
    const QByteArray onBattery = session.ask("Q1");
    EXPECT_TRUE(onBattery.startsWith("(000.0 ")) << onBattery.toStdString();
    EXPECT_TRUE(onBattery.endsWith(" 10000000")) << onBattery.toStdString();
    EXPECT_TRUE(control("status").startsWith("port=" + port + " ")) << "status names the port";
    EXPECT_TRUE(control("load many").startsWith("error: "));

    // "quit" ends with exit code 0 and removes both the descriptor and the socket file.
    EXPECT_EQ(control("quit"), "ok");
    ASSERT_TRUE(upsim.waitForFinished(kBoundMs));
    EXPECT_EQ(upsim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(upsim.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(descriptorPath()));
    EXPECT_FALSE(QFile::exists(controlPath()));
}

TEST_F(UpsimProcess, DisconnectPullsTheCableAndConnectPlugsANewOne)
{
    Session session(port);
    ASSERT_TRUE(session.isOpen());
    // "disconnect" withdraws the descriptor and hangs up the open session. A second "disconnect"
    // is refused.
    EXPECT_EQ(control("disconnect"), "ok");
    EXPECT_FALSE(QFile::exists(descriptorPath()));
    EXPECT_TRUE(session.hungUp());
    EXPECT_TRUE(control("disconnect").startsWith("error: "));

    // "connect" prints a new "ready" line, and the descriptor then names the new port, which
    // answers "Q1".
    EXPECT_EQ(control("connect"), "ok");
    const QString replugged = nextReadyPort();
    ASSERT_TRUE(replugged.startsWith("/dev/")) << replugged.toStdString();
    EXPECT_TRUE(descriptor().startsWith("port=" + replugged.toLocal8Bit() + "\n"));
    Session again(replugged);
    EXPECT_TRUE(kStatusForm.match(QString::fromLatin1(again.ask("Q1"))).hasMatch());
}

TEST_F(UpsimProcess, SigtermRemovesTheDescriptor)
{
    ASSERT_TRUE(QFile::exists(descriptorPath()));
    // SIGTERM ends the program normally with code 0, removing the descriptor and the socket file
    // as "quit" does.
    upsim.terminate();
    ASSERT_TRUE(upsim.waitForFinished(kBoundMs));
    EXPECT_EQ(upsim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(upsim.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(descriptorPath()));
    EXPECT_FALSE(QFile::exists(controlPath()));
}
