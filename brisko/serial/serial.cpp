#include "serial/serial.h"

#include "serial/serial_impl.h"

namespace serial {

/**
 * Holds one of the port's own locks for a scope. Releasing it normally reports a failure; the release on the way
 * out of an exception must stay quiet so that the first error is the one the caller sees.
 */
class Serial::ScopedLock
{
public:
    using Step = void (SerialImpl::*)();

    ScopedLock(SerialImpl &impl, Step lock, Step unlock) : m_impl(impl), m_unlock(unlock)
    {
        (m_impl.*lock)();
    }

    ~ScopedLock()
    {
        if (m_held) {
            try {
                (m_impl.*m_unlock)();
            } catch (...) {
            }
        }
    }

    ScopedLock(const ScopedLock &) = delete;
    ScopedLock &operator=(const ScopedLock &) = delete;

    void unlock()
    {
        m_held = false;
        (m_impl.*m_unlock)();
    }

private:
    SerialImpl &m_impl;
    Step m_unlock;
    bool m_held = true;
};

Serial::Serial(const std::string &port, uint32_t baudrate, Timeout timeout, DataBits dataBits, Parity parity,
               StopBits stopBits, FlowControl flowControl)
    : m_impl(std::make_unique<SerialImpl>(port, baudrate, dataBits, parity, stopBits, flowControl))
{
    m_impl->setTimeout(timeout);
}

Serial::~Serial() = default;

void Serial::open()
{
    m_impl->open();
}

bool Serial::isOpen() const
{
    return m_impl->isOpen();
}

std::string Serial::port() const
{
    return m_impl->port();
}

Timeout Serial::timeout() const
{
    return m_impl->timeout();
}

size_t Serial::read(uint8_t *buffer, size_t size)
{
    ScopedLock lock(*m_impl, &SerialImpl::readLock, &SerialImpl::readUnlock);
    const size_t count = m_impl->read(buffer, size);
    lock.unlock();
    return count;
}

size_t Serial::write(const uint8_t *data, size_t size)
{
    ScopedLock lock(*m_impl, &SerialImpl::writeLock, &SerialImpl::writeUnlock);
    const size_t count = m_impl->write(data, size);
    lock.unlock();
    return count;
}

void Serial::flush()
{
    // Always read lock first, then write lock: the same order everywhere keeps flush from deadlocking with I/O.
    ScopedLock readLock(*m_impl, &SerialImpl::readLock, &SerialImpl::readUnlock);
    ScopedLock writeLock(*m_impl, &SerialImpl::writeLock, &SerialImpl::writeUnlock);
    m_impl->flush();
    writeLock.unlock();
    readLock.unlock();
}

void Serial::setTimeout(const Timeout &timeout)
{
    m_impl->setTimeout(timeout);
}

} // namespace serial
