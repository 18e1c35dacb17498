// POSIX side of Serial: termios for the line settings, poll() for every time limit.
#include "serial/serial_exceptions.h"
#include "serial/serial_impl.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <system_error>

namespace serial {

namespace {

using Clock = std::chrono::steady_clock;

/** A point in time after which waiting stops; "unbounded" never comes. */
class Deadline
{
public:
    static Deadline after(uint64_t milliseconds)
    {
        // Far beyond any real wait, yet small enough that the clock arithmetic cannot overflow.
        constexpr uint64_t longest = uint64_t{1} << 40;
        return Deadline(Clock::now() + std::chrono::milliseconds(std::min(milliseconds, longest)));
    }

    static Deadline unbounded() { return Deadline(Clock::time_point::max()); }

    [[nodiscard]] Deadline earliest(const Deadline &other) const { return Deadline(std::min(m_end, other.m_end)); }

    [[nodiscard]] bool expired() const { return m_end != Clock::time_point::max() && Clock::now() >= m_end; }

    /** Milliseconds for poll(): -1 waits without limit, 0 no longer waits. */
    [[nodiscard]] int pollTimeout() const
    {
        if (m_end == Clock::time_point::max()) {
            return -1;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_end - Clock::now()).count();
        return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
    }

private:
    explicit Deadline(Clock::time_point end) : m_end(end) {}

    Clock::time_point m_end;
};

uint64_t totalTimeout(uint32_t constant, uint32_t multiplier, size_t size)
{
    const uint64_t perByte = multiplier;
    const uint64_t bytes = size;
    if (perByte != 0 && bytes > (UINT64_MAX - constant) / perByte) {
        return UINT64_MAX;
    }
    return constant + perByte * bytes;
}

/** Waits until the descriptor is ready for `events` or the deadline passes; returns poll's revents, 0 on timeout. */
short waitReady(int fd, short events, const Deadline &deadline, const char *failure)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, deadline.pollTimeout());
        if (ready > 0) {
            if ((entry.revents & POLLNVAL) != 0) {
                throw IOException(failure + std::to_string(EBADF));
            }
            return entry.revents;
        }
        if (ready == 0) {
            if (deadline.expired()) {
                return 0;
            }
            continue;
        }
        if (errno != EINTR) {
            throw IOException(failure + std::to_string(errno));
        }
    }
}

speed_t speedFor(uint32_t baudrate)
{
    struct Speed
    {
        uint32_t baudrate;
        speed_t speed;
    };
    static constexpr Speed speeds[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300}, {600, B600},
        {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200},
        {38400, B38400},
#ifdef B57600
        {57600, B57600},
#endif
#ifdef B115200
        {115200, B115200},
#endif
#ifdef B230400
        {230400, B230400},
#endif
#ifdef B460800
        {460800, B460800},
#endif
#ifdef B500000
        {500000, B500000},
#endif
#ifdef B576000
        {576000, B576000},
#endif
#ifdef B921600
        {921600, B921600},
#endif
#ifdef B1000000
        {1000000, B1000000},
#endif
#ifdef B1152000
        {1152000, B1152000},
#endif
#ifdef B1500000
        {1500000, B1500000},
#endif
#ifdef B2000000
        {2000000, B2000000},
#endif
#ifdef B2500000
        {2500000, B2500000},
#endif
#ifdef B3000000
        {3000000, B3000000},
#endif
#ifdef B3500000
        {3500000, B3500000},
#endif
#ifdef B4000000
        {4000000, B4000000},
#endif
    };
    for (const Speed &entry : speeds) {
        if (entry.baudrate == baudrate) {
            return entry.speed;
        }
    }
    throw std::invalid_argument("invalid baud rate");
}

constexpr const char *readFailure = "Error while reading from the serial port: ";
constexpr const char *writeFailure = "Error while writing to the serial port: ";

} // namespace

Serial::SerialImpl::SerialImpl(const std::string &port, uint32_t baudrate, DataBits dataBits, Parity parity,
                               StopBits stopBits, FlowControl flowControl)
    : m_port(port),
      m_baudrate(baudrate),
      m_parity(parity),
      m_dataBits(dataBits),
      m_stopBits(stopBits),
      m_flowControl(flowControl)
{
    if (!m_port.empty()) {
        open();
    }
}

Serial::SerialImpl::~SerialImpl()
{
    close();
}

void Serial::SerialImpl::open()
{
    if (m_port.empty()) {
        throw std::invalid_argument("Empty port is invalid.");
    }
    if (m_isOpen) {
        throw SerialException("Serial port already open.");
    }

    // Non-blocking so that opening never waits for a carrier; every later wait goes through poll().
    const int fd = ::open(m_port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) {
        const int error = errno;
        if (error == ENOENT) {
            throw IOException("Specified port, " + m_port + ", does not exist.");
        }
        throw IOException("Unknown error opening the serial port: " + std::to_string(error));
    }

    // The port is ours alone, as on Windows. TIOCEXCL turns away other openers but not privileged ones; the
    // advisory lock also refuses a second copy of this library running as root.
    if (::flock(fd, LOCK_EX | LOCK_NB) == -1) {
        const int error = errno;
        ::close(fd);
        throw IOException("Unknown error opening the serial port: " + std::to_string(error));
    }
    ::ioctl(fd, TIOCEXCL); // a device that is no terminal fails below, when its settings are read

    m_fd = fd;
    try {
        reconfigurePort();
    } catch (...) {
        if (m_fd != -1) {
            ::ioctl(m_fd, TIOCNXCL);
            ::close(m_fd);
            m_fd = -1;
        }
        throw;
    }
    m_isOpen = true;
}

void Serial::SerialImpl::close() noexcept
{
    if (m_fd != -1) {
        // The exclusive flag lives on the terminal, not on our descriptor: left set it would lock out the next
        // unprivileged opener while the device stays around (a pseudo-terminal whose master is still held).
        ::ioctl(m_fd, TIOCNXCL);
        // Linux releases the descriptor even when close() reports an error, and there is no one to tell here.
        ::close(m_fd);
    }
    m_fd = -1;
    m_isOpen = false;
}

std::string Serial::SerialImpl::port() const
{
    return m_port;
}

void Serial::SerialImpl::reconfigurePort()
{
    if (m_fd == -1) {
        throw IOException("Invalid file descriptor, is the serial port open?");
    }

    termios options{};
    if (::tcgetattr(m_fd, &options) == -1) {
        throw IOException("Error getting the serial port state.");
    }

    // Raw bytes both ways: no line editing, echo, signals or newline translation.
    options.c_cflag |= CLOCAL | CREAD;
    options.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    options.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    options.c_iflag &= ~static_cast<tcflag_t>(INLCR | IGNCR | ICRNL | IGNBRK | BRKINT | PARMRK | ISTRIP | INPCK);
    // poll() does all the waiting, so a read returns at once with whatever is there.
    options.c_cc[VMIN] = 0;
    options.c_cc[VTIME] = 0;

    const speed_t speed = speedFor(m_baudrate);
    ::cfsetispeed(&options, speed);
    ::cfsetospeed(&options, speed);

    options.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    switch (m_dataBits) {
    case DataBits::five: options.c_cflag |= CS5; break;
    case DataBits::six: options.c_cflag |= CS6; break;
    case DataBits::seven: options.c_cflag |= CS7; break;
    case DataBits::eight: options.c_cflag |= CS8; break;
    default: throw std::invalid_argument("invalid char len");
    }

    switch (m_stopBits) {
    case StopBits::one: options.c_cflag &= ~static_cast<tcflag_t>(CSTOPB); break;
    // termios has no one and a half; two is the nearest a receiver accepts.
    case StopBits::two:
    case StopBits::oneAndHalf: options.c_cflag |= CSTOPB; break;
    default: throw std::invalid_argument("invalid stop bit");
    }

    tcflag_t parityFlags = PARENB | PARODD;
#ifdef CMSPAR
    parityFlags |= CMSPAR;
#endif
    options.c_cflag &= ~parityFlags;
    switch (m_parity) {
    case Parity::none: break;
    case Parity::odd: options.c_cflag |= PARENB | PARODD; break;
    case Parity::even: options.c_cflag |= PARENB; break;
#ifdef CMSPAR
    case Parity::mark: options.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case Parity::space: options.c_cflag |= PARENB | CMSPAR; break;
#endif
    default: throw std::invalid_argument("invalid parity");
    }

    const tcflag_t softwareFlow = IXON | IXOFF | IXANY;
    switch (m_flowControl) {
    case FlowControl::none:
        options.c_iflag &= ~softwareFlow;
        options.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        break;
    case FlowControl::software:
        options.c_iflag &= ~softwareFlow;
        options.c_iflag |= IXON | IXOFF;
        options.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
        break;
    case FlowControl::hardware:
        options.c_iflag &= ~softwareFlow;
        options.c_cflag |= CRTSCTS;
        break;
    default: throw std::invalid_argument("invalid flow control");
    }

    if (::tcsetattr(m_fd, TCSANOW, &options) == -1) {
        close();
        throw IOException("Error setting serial port settings.");
    }
}

size_t Serial::SerialImpl::read(uint8_t *buffer, size_t size)
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::read");
    }
    if (size == 0) {
        return 0;
    }

    const Deadline total = Deadline::after(totalTimeout(m_timeout.readConstant, m_timeout.readMultiplier, size));
    const bool collectGaps = m_timeout.interByte != Timeout::noInterByteWait;
    Deadline deadline = total;
    size_t count = 0;
    for (;;) {
        const short events = waitReady(m_fd, POLLIN, deadline, readFailure);
        if (events == 0) {
            return count;
        }
        const ssize_t got = ::read(m_fd, buffer + count, size - count);
        if (got > 0) {
            count += static_cast<size_t>(got);
            if (count == size || !collectGaps) {
                return count;
            }
            deadline = total.earliest(Deadline::after(m_timeout.interByte));
            continue;
        }
        if (got == 0 || (errno == EAGAIN && (events & (POLLHUP | POLLERR)) != 0)) {
            // Readable without data means the other end has hung up; waiting again would only spin.
            if (count > 0) {
                return count;
            }
            throw IOException(readFailure + std::to_string(EIO));
        }
        if (errno != EAGAIN && errno != EINTR) {
            throw IOException(readFailure + std::to_string(errno));
        }
    }
}

size_t Serial::SerialImpl::write(const uint8_t *data, size_t size)
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::write");
    }

    const uint64_t limit = totalTimeout(m_timeout.writeConstant, m_timeout.writeMultiplier, size);
    const Deadline deadline = limit == 0 ? Deadline::unbounded() : Deadline::after(limit);
    size_t done = 0;
    while (done < size) {
        const ssize_t sent = ::write(m_fd, data + done, size - done);
        if (sent > 0) {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent == -1 && errno == EINTR) {
            continue;
        }
        if (sent == -1 && errno != EAGAIN) {
            throw IOException(writeFailure + std::to_string(errno));
        }
        // The output queue is full: wait for room, but only as long as the write timeout allows.
        const short events = waitReady(m_fd, POLLOUT, deadline, writeFailure);
        if (events == 0) {
            break;
        }
        if ((events & POLLOUT) == 0) {
            throw IOException(writeFailure + std::to_string(EIO));
        }
    }
    return done;
}

void Serial::SerialImpl::flush()
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::flush");
    }
    while (::tcdrain(m_fd) == -1) {
        if (errno != EINTR) {
            throw IOException("Error while flushing the serial port: " + std::to_string(errno));
        }
    }
}

void Serial::SerialImpl::setTimeout(const Timeout &timeout)
{
    m_timeout = timeout;
    if (m_isOpen) {
        reconfigurePort();
    }
}

void Serial::SerialImpl::readLock()
{
    try {
        m_readLock.lock();
    } catch (const std::system_error &) {
        throw IOException("Error claiming read mutex.");
    }
}

void Serial::SerialImpl::readUnlock()
{
    m_readLock.unlock();
}

void Serial::SerialImpl::writeLock()
{
    try {
        m_writeLock.lock();
    } catch (const std::system_error &) {
        throw IOException("Error claiming write mutex.");
    }
}

void Serial::SerialImpl::writeUnlock()
{
    m_writeLock.unlock();
}

} // namespace serial
