/*
 * Stands in for the device end of a serial line. The constructor opens the master side of a
 * pseudo-terminal, records the slave path for the code under test, and keeps its own slave
 * descriptor in raw mode; write and read then work only on the master. If posix_openpt fails,
 * m_master stays negative and isValid reports it. The destructor closes both descriptors.
 */
#include "pseudo_terminal.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        return;
    }
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    m_slaveKeeper = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw mode turns off echo and line editing so bytes pass unchanged both ways; the settings
    // belong to the terminal, so they also apply to the side the code under test opens later.
    termios tio{};
    if (m_slaveKeeper >= 0 && ::tcgetattr(m_slaveKeeper, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slaveKeeper, TCSANOW, &tio);
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slaveKeeper >= 0) {
        ::close(m_slaveKeeper);
    }
    if (m_master >= 0) {
        ::close(m_master);
    }
}

bool PseudoTerminal::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write resumes from `done`; an EINTR failure counts as zero bytes, so the same
        // bytes are sent again.
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno != EINTR) {
            return false;
        }
        done += n > 0 ? n : 0;
    }
    return true;
}

QByteArray PseudoTerminal::read(int timeoutMs, const QByteArray &until)
{
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    // With an empty `until`, reading goes on until the timeout or until poll sees nothing in the
    // time left.
    while (timer.elapsed() < timeoutMs && (until.isEmpty() || !data.contains(until))) {
        pollfd fd{m_master, POLLIN, 0};
        // The poll wait is the time still left, clamped at zero; a timeout or poll error ends the
        // read with whatever has already arrived.
        if (::poll(&fd, 1, static_cast<int>(std::max<qint64>(timeoutMs - timer.elapsed(), 0))) <= 0) {
            break;
        }
        char chunk[256];
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        data.append(chunk, n);
    }
    return data;
}
