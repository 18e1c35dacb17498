// Windows side of Serial: the communications API on a handle opened without overlapped I/O.
#include "serial/serial_exceptions.h"
#include "serial/serial_impl.h"

#include <limits>
#include <stdexcept>

namespace serial {

namespace {

// Maps each byte to the wide character of the same value, through unsigned char so that a byte
// such as 0xE9 becomes U+00E9 rather than a sign-extended value; no multibyte decoding is done.
std::wstring widen(const std::string &text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (const char byte : text) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    }
    return wide;
}

// Keeps the low eight bits of each character, so any name produced by widen() comes back byte for
// byte.
std::string narrow(const std::wstring &text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t character : text) {
        bytes.push_back(static_cast<char>(character));
    }
    return bytes;
}

// ReadFile and WriteFile take a 32-bit count; a larger request is cut to the DWORD maximum, and
// the caller sees the shorter transfer in the returned size.
DWORD clampToDword(size_t size)
{
    return size > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max() : static_cast<DWORD>(size);
}

HANDLE createLock()
{
    // Unnamed and not owned at creation, so the first claim() on it succeeds at once.
    const HANDLE lock = ::CreateMutexW(nullptr, FALSE, nullptr);
    if (lock == nullptr) {
        throw IOException("Error creating mutex: " + std::to_string(::GetLastError()));
    }
    return lock;
}

// A lock whose previous owner thread ended is ours now; it guards no state that such a thread could leave broken.
bool claim(HANDLE lock)
{
    const DWORD result = ::WaitForSingleObject(lock, INFINITE);
    // With an INFINITE wait the only other result is WAIT_FAILED, which readLock() and writeLock()
    // turn into an IOException.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

} // namespace

Serial::SerialImpl::SerialImpl(const std::string &port, uint32_t baudrate, DataBits dataBits, Parity parity,
                               StopBits stopBits, FlowControl flowControl)
    : m_port(widen(port)),
      m_baudrate(baudrate),
      m_parity(parity),
      m_dataBits(dataBits),
      m_stopBits(stopBits),
      m_flowControl(flowControl)
{
    // Both lock handles exist before open() runs, so a port opened here can be locked as soon as
    // construction ends.
    m_readLock = createLock();
    try {
        m_writeLock = createLock();
        // An empty name builds a closed object; a later open() on it throws invalid_argument.
        if (!m_port.empty()) {
            open();
        }
    } catch (...) {
        // The destructor does not run for a half-built object.
        if (m_writeLock != nullptr) {
            ::CloseHandle(m_writeLock);
        }
        ::CloseHandle(m_readLock);
        throw;
    }
}

Serial::SerialImpl::~SerialImpl()
{
    // The port handle goes first; the lock handles stay valid until the object is gone.
    close();
    ::CloseHandle(m_readLock);
    ::CloseHandle(m_writeLock);
}

void Serial::SerialImpl::open()
{
    if (m_port.empty()) {
        throw std::invalid_argument("Empty port is invalid.");
    }
    if (m_isOpen) {
        throw SerialException("Serial port already open.");
    }

    // COM10 and above are reachable only through the device namespace; the prefix works for COM1 too.
    const std::wstring prefix = L"\\\\.\\";
    // A name that already starts with the prefix is used as given, so "COM12" and "\\.\COM12" open
    // the same device.
    const std::wstring path = m_port.compare(0, prefix.size(), prefix) == 0 ? m_port : prefix + m_port;

    // Share mode 0 asks for exclusive access, so a second open of the same port fails for as long
    // as this handle lives.
    m_fd = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_fd == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            // port() narrows the stored name, so the message shows the name as the caller gave it,
            // without the added prefix.
            throw IOException("Specified port, " + port() + ", does not exist.");
        }
        throw IOException("Unknown error opening the serial port: " + std::to_string(error));
    }

    try {
        reconfigurePort();
    } catch (...) {
        // reconfigurePort() may already have closed the handle and reset it, in which case there
        // is nothing left to close here.
        if (m_fd != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_fd);
            m_fd = INVALID_HANDLE_VALUE;
        }
        throw;
    }
    // Set only after every setting and timeout was applied, so a failed open leaves a closed
    // object that open() can be retried on.
    m_isOpen = true;
}

void Serial::SerialImpl::close() noexcept
{
    if (m_isOpen && m_fd != INVALID_HANDLE_VALUE) {
        // A failed close ("Error while closing serial port: " + code) has no one to tell from a destructor.
        ::CloseHandle(m_fd);
    }
    // Both members are reset unconditionally, so a second close() finds no handle and does
    // nothing.
    m_fd = INVALID_HANDLE_VALUE;
    m_isOpen = false;
}

std::string Serial::SerialImpl::port() const
{
    return narrow(m_port);
}

void Serial::SerialImpl::reconfigurePort()
{
    if (m_fd == INVALID_HANDLE_VALUE) {
        throw IOException("Invalid file descriptor, is the serial port open?");
    }

    DCB state{};
    // GetCommState needs the structure's size filled in before the call.
    state.DCBlength = sizeof(state);
    if (!::GetCommState(m_fd, &state)) {
        throw IOException("Error getting the serial port state.");
    }

    // No table of allowed rates here: the number goes into the DCB as given, and only
    // SetCommState's result decides.
    state.BaudRate = m_baudrate;

    switch (m_dataBits) {
    case DataBits::five:
    case DataBits::six:
    case DataBits::seven:
    // ByteSize takes the enumerator's underlying value, so DataBits::eight must have the value 8
    // to give an 8-bit frame.
    case DataBits::eight: state.ByteSize = static_cast<BYTE>(m_dataBits); break;
    default: throw std::invalid_argument("invalid char len");
    }

    switch (m_stopBits) {
    case StopBits::one: state.StopBits = ONESTOPBIT; break;
    case StopBits::two: state.StopBits = TWOSTOPBITS; break;
    case StopBits::oneAndHalf: state.StopBits = ONE5STOPBITS; break;
    default: throw std::invalid_argument("invalid stop bit");
    }

    switch (m_parity) {
    case Parity::none: state.Parity = NOPARITY; break;
    case Parity::odd: state.Parity = ODDPARITY; break;
    case Parity::even: state.Parity = EVENPARITY; break;
    case Parity::mark: state.Parity = MARKPARITY; break;
    case Parity::space: state.Parity = SPACEPARITY; break;
    default: throw std::invalid_argument("invalid parity");
    }

    // DTR and everything else keep what the driver reported.
    switch (m_flowControl) {
    case FlowControl::none:
        state.fOutxCtsFlow = FALSE;
        state.fRtsControl = RTS_CONTROL_DISABLE;
        state.fOutX = FALSE;
        state.fInX = FALSE;
        break;
    case FlowControl::software:
        state.fOutxCtsFlow = FALSE;
        state.fRtsControl = RTS_CONTROL_DISABLE;
        state.fOutX = TRUE;
        state.fInX = TRUE;
        break;
    case FlowControl::hardware:
        // Hardware flow pairs CTS-gated output with the driver raising and lowering RTS as its
        // input buffer fills; XON/XOFF is turned off.
        state.fOutxCtsFlow = TRUE;
        state.fRtsControl = RTS_CONTROL_HANDSHAKE;
        state.fOutX = FALSE;
        state.fInX = FALSE;
        break;
    default: throw std::invalid_argument("invalid flow control");
    }

    // On failure the port is left fully closed, handle and flag, before the exception leaves.
    if (!::SetCommState(m_fd, &state)) {
        ::CloseHandle(m_fd);
        m_fd = INVALID_HANDLE_VALUE;
        m_isOpen = false;
        throw IOException("Error setting serial port settings.");
    }

    COMMTIMEOUTS timeouts{};
    // The Timeout fields go to the driver unchanged, so their meaning is the Windows one; for
    // example ReadIntervalTimeout of MAXDWORD with both read totals at 0 makes ReadFile return at
    // once with whatever is buffered.
    timeouts.ReadIntervalTimeout = m_timeout.interByte;
    timeouts.ReadTotalTimeoutConstant = m_timeout.readConstant;
    timeouts.ReadTotalTimeoutMultiplier = m_timeout.readMultiplier;
    timeouts.WriteTotalTimeoutConstant = m_timeout.writeConstant;
    timeouts.WriteTotalTimeoutMultiplier = m_timeout.writeMultiplier;
    // Unlike the SetCommState case, the handle is left as is: open()'s catch closes it, while
    // after setTimeout() the port stays open and m_timeout already holds the new values.
    if (!::SetCommTimeouts(m_fd, &timeouts)) {
        throw IOException("Error setting timeouts.");
    }
}

size_t Serial::SerialImpl::read(uint8_t *buffer, size_t size)
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::read");
    }
    DWORD got = 0;
    // A read that runs out of time under COMMTIMEOUTS still succeeds, with fewer bytes or none, so
    // a timeout shows up as a short count rather than an exception.
    if (!::ReadFile(m_fd, buffer, clampToDword(size), &got, nullptr)) {
        throw IOException("Error while reading from the serial port: " + std::to_string(::GetLastError()));
    }
    return got;
}

size_t Serial::SerialImpl::write(const uint8_t *data, size_t size)
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::write");
    }
    DWORD sent = 0;
    // As with reading, a write timeout gives a short count in sent, not an error.
    if (!::WriteFile(m_fd, data, clampToDword(size), &sent, nullptr)) {
        throw IOException("Error while writing to the serial port: " + std::to_string(::GetLastError()));
    }
    return sent;
}

void Serial::SerialImpl::flush()
{
    if (!m_isOpen) {
        throw PortNotOpenedException("Serial::flush");
    }
    // Blocks until the driver has sent its buffered output.
    if (!::FlushFileBuffers(m_fd)) {
        throw IOException("Error while flushing the serial port: " + std::to_string(::GetLastError()));
    }
}

void Serial::SerialImpl::setTimeout(const Timeout &timeout)
{
    // Stored even while the port is closed; open() applies it through reconfigurePort().
    m_timeout = timeout;
    if (m_isOpen) {
        reconfigurePort();
    }
}

void Serial::SerialImpl::readLock()
{
    if (!claim(m_readLock)) {
        throw IOException("Error claiming read mutex.");
    }
}

void Serial::SerialImpl::readUnlock()
{
    // ReleaseMutex fails when the calling thread does not own the mutex, so each unlock must run
    // on the thread that took the lock.
    if (!::ReleaseMutex(m_readLock)) {
        throw IOException("Error releasing read mutex.");
    }
}

void Serial::SerialImpl::writeLock()
{
    if (!claim(m_writeLock)) {
        throw IOException("Error claiming write mutex.");
    }
}

void Serial::SerialImpl::writeUnlock()
{
    if (!::ReleaseMutex(m_writeLock)) {
        throw IOException("Error releasing write mutex.");
    }
}

} // namespace serial
