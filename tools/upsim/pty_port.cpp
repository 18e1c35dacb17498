/*
 * Runs the master side of a pseudo-terminal for the simulated device. open() creates a
 * non-blocking master, resolves the slave name, opens a keeper descriptor on the slave, sets the
 * line raw at 2400 baud, and only then watches the master with a QSocketNotifier. readAvailable()
 * drains the master, emitting dataReceived for each chunk read, and write() pushes bytes out until
 * the line refuses more. After a hang-up the notifier is disabled and m_recover retries reopening
 * the keeper every 500 ms while the port stays open. close() can be called repeatedly.
 */
#include "pty_port.h"

#include "upsim_log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace upsim {

namespace {

QString systemError(const char *what)
{
    // errno is read here, so this must be called right after the failing call, before anything
    // else can change errno.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

/** Raw 2400 8N1 on the slave: no echo, no CR/LF translation, no signals from the line. */
bool makeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver, on top of cfmakeraw's
    // settings (no echo, no line editing, no signal characters).
    settings.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&settings, B2400);
    ::cfsetospeed(&settings, B2400);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

PtyPort::PtyPort(QObject *parent)
    : QObject(parent)
{
    m_recover.setSingleShot(true);
    m_recover.setInterval(500);
    connect(&m_recover, &QTimer::timeout, this, [this] {
        // Retries until the keeper reopens or the port is closed; close() stops the timer, so no
        // retry outlives the port.
        if (isOpen() && reopenKeeper()) {
            m_notifier->setEnabled(true);
        } else if (isOpen()) {
            m_recover.start();
        }
    });
}

PtyPort::~PtyPort()
{
    close();
}

bool PtyPort::open(QString *error)
{
    // Any previous pty is dropped first, so open() always starts from a clean state.
    close();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    char name[128] = {};
    // grantpt and unlockpt must succeed before the slave can be opened; ptsname_r writes the slave
    // path into name.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || ::ptsname_r(m_master, name, sizeof name) != 0) {
        *error = systemError("cannot prepare the pseudo-terminal");
        close();
        return false;
    }
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slaveName = QString::fromLocal8Bit(name);
    // The keeper is opened before raw mode is set, because the line settings are applied through a
    // slave descriptor.
    if (!reopenKeeper()) {
        *error = systemError("cannot open the slave side");
        close();
        return false;
    }
    if (!makeRaw(m_slaveKeeper)) {
        *error = systemError("cannot set the line to raw mode");
        close();
        return false;
    }
    // The notifier is created only after every step has succeeded, so a failed open leaves no
    // watcher behind.
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyPort::readAvailable);
    return true;
}

void PtyPort::close()
{
    m_recover.stop();
    if (m_notifier) {
        // Possibly called from within its own signal: let it go once control is back in the event loop.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_slaveKeeper >= 0) {
        ::close(m_slaveKeeper);
        m_slaveKeeper = -1;
    }
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    // An empty slave name is what slaveName() returns while the port is closed.
    m_slaveName.clear();
}

bool PtyPort::reopenKeeper()
{
    if (m_slaveKeeper >= 0) {
        ::close(m_slaveKeeper);
    }
    // The old keeper is closed first, so there is only ever one. O_NOCTTY keeps the slave from
    // becoming the process's controlling terminal.
    m_slaveKeeper = ::open(m_slaveName.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    return m_slaveKeeper >= 0;
}

void PtyPort::write(const QByteArray &bytes)
{
    if (!isOpen() || bytes.isEmpty()) {
        return;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Partial writes advance done and retry the rest. Because the master is non-blocking, a
        // full line returns -1 (EAGAIN) and ends the loop instead of waiting.
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (done < bytes.size()) {
        // For example, with 100 bytes to write and 60 accepted, this logs that 40 bytes were
        // dropped.
        qCWarning(lcUpsim) << "the line is full (nobody reading?):" << bytes.size() - done << "bytes dropped";
    }
}

void PtyPort::readAvailable()
{
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            emit dataReceived(QByteArray(buffer, n));
            // A handler of dataReceived may have closed the port, and reading on would use a
            // closed descriptor.
            if (!isOpen()) {
                return; // a handler closed the port
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // EAGAIN means the master is drained for now; the notifier fires again when more arrives.
        if (n < 0 && errno == EAGAIN) {
            return;
        }
        // EIO (or end of file): no slave descriptor left. Ours should prevent that; if it went anyway, take a new
        // one, and stop watching the master meanwhile, since it would stay readable and spin the loop.
        qCWarning(lcUpsim) << "the line hung up; reopening" << m_slaveName;
        m_notifier->setEnabled(false);
        m_recover.start();
        return;
    }
}

} // namespace upsim
