/*
 * Declares the per-platform state behind Serial: the constructor stores the line settings and
 * opens the port when a name is given, open() and setTimeout() push settings to the device through
 * reconfigurePort(), and read() and write() run under the stored Timeout. Reading and writing have
 * separate locks, so holding one never blocks the other.
 */
#pragma once

#include "serial/serial.h"

#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#else
#  include <mutex>
#endif

#include <string>

namespace serial {

/** The operating system's side of a Serial: one per platform, in serial_impl_posix.cpp and serial_impl_win32.cpp. */
class Serial::SerialImpl
{
public:
    SerialImpl(const std::string &port, uint32_t baudrate, DataBits dataBits, Parity parity, StopBits stopBits,
               FlowControl flowControl);
    ~SerialImpl();

    SerialImpl(const SerialImpl &) = delete;
    SerialImpl &operator=(const SerialImpl &) = delete;

    void open();
    void close() noexcept;

    [[nodiscard]] bool isOpen() const { return m_isOpen; }
    [[nodiscard]] std::string port() const;
    [[nodiscard]] Timeout timeout() const { return m_timeout; }

    [[nodiscard]] size_t read(uint8_t *buffer, size_t size);
    size_t write(const uint8_t *data, size_t size);
    void flush();
    void setTimeout(const Timeout &timeout);

    void readLock();
    void readUnlock();
    void writeLock();
    void writeUnlock();

private:
    void reconfigurePort();

#if defined(_WIN32)
    // Kept wide on Windows for CreateFileW; port() narrows it back for messages and callers.
    std::wstring m_port;
    HANDLE m_fd = INVALID_HANDLE_VALUE;
#else
    std::string m_port;
    int m_fd = -1;
#endif
    bool m_isOpen = false;
    Timeout m_timeout;
    uint32_t m_baudrate;
    Parity m_parity;
    DataBits m_dataBits;
    StopBits m_stopBits;
    FlowControl m_flowControl;
#if defined(_WIN32)
    // Created in the constructor and closed in the destructor; the POSIX build uses std::mutex
    // instead.
    HANDLE m_readLock = nullptr;
    HANDLE m_writeLock = nullptr;
#else
    std::mutex m_readLock;
    std::mutex m_writeLock;
#endif
};

} // namespace serial
