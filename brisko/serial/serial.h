#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace serial {

// The numeric values are the ones callers of the C interface pass; anything else is refused when the port is
// configured, so out-of-range values must stay representable.
enum class DataBits : int { five = 5, six = 6, seven = 7, eight = 8 };
enum class Parity : int { none = 0, odd = 1, even = 2, mark = 3, space = 4 };
enum class StopBits : int { one = 1, two = 2, oneAndHalf = 3 };
enum class FlowControl : int { none = 0, software = 1, hardware = 2 };

/**
 * Read and write time limits in milliseconds. A read waits at most readConstant + readMultiplier × size for data;
 * a write gives up after writeConstant + writeMultiplier × size (both zero: no limit).
 */
struct Timeout
{
    /**
     * As the inter-byte value: a read returns whatever has arrived at once. Other values (POSIX) keep a read
     * collecting while further bytes follow within that many milliseconds, still within the read timeout.
     */
    static constexpr uint32_t noInterByteWait = 0xFFFFFFFF;

    uint32_t interByte = 0;
    uint32_t readConstant = 0;
    uint32_t readMultiplier = 0;
    uint32_t writeConstant = 0;
    uint32_t writeMultiplier = 0;
};

/**
 * One serial port, opened and configured by its constructor and closed by its destructor.
 * Reads and writes may run on different threads at once; flush excludes both.
 * Errors are SerialException, IOException, PortNotOpenedException and std::invalid_argument.
 */
class Serial
{
public:
    /** Opens the port unless `port` is empty, then applies `timeout`. */
    Serial(const std::string &port, uint32_t baudrate, Timeout timeout, DataBits dataBits, Parity parity,
           StopBits stopBits, FlowControl flowControl);
    ~Serial();

    Serial(const Serial &) = delete;
    Serial &operator=(const Serial &) = delete;

    /** Opens a port constructed closed; an open port refuses with SerialException. */
    void open();

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] std::string port() const;
    [[nodiscard]] Timeout timeout() const;

    /** Waits up to the read timeout for data and returns what has arrived, at most `size` bytes; 0 on timeout. */
    [[nodiscard]] size_t read(uint8_t *buffer, size_t size);

    /** Returns how many bytes went out before the write timeout. */
    size_t write(const uint8_t *data, size_t size);

    /** Waits until everything written so far has been transmitted; received input is kept. */
    void flush();

    /** Stores the timeouts and applies them to the open port. */
    void setTimeout(const Timeout &timeout);

private:
    class SerialImpl;
    class ScopedLock;

    std::unique_ptr<SerialImpl> m_impl;
};

} // namespace serial
