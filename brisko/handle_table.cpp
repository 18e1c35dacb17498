#include "handle_table.h"

namespace brisko {

int64_t HandleTable::open(const std::string &name, const Opener &opener)
{
    std::lock_guard guard(m_lock);
    if (const auto known = m_names.find(name); known != m_names.end()) {
        return known->second;
    }

    // Opening under the table lock keeps two callers from racing to open the same device.
    std::shared_ptr<serial::Serial> port = opener();
    if (!port || !port->isOpen()) {
        return 0;
    }
    auto writeLock = std::make_shared<std::mutex>();
    auto readLock = std::make_shared<std::mutex>();

    const int64_t handle = ++m_counter;
    try {
        m_ports.emplace(handle, port);
        m_writeLocks.emplace(handle, std::move(writeLock));
        m_readLocks.emplace(handle, std::move(readLock));
        m_names.emplace(name, handle);
    } catch (...) {
        // Out of memory half-way: leave no half-registered handle behind.
        m_ports.erase(handle);
        m_writeLocks.erase(handle);
        m_readLocks.erase(handle);
        throw;
    }
    return handle;
}

void HandleTable::close(int64_t handle)
{
    std::shared_ptr<serial::Serial> port;
    {
        std::lock_guard guard(m_lock);
        const auto found = m_ports.find(handle);
        if (found == m_ports.end()) {
            return;
        }
        port = std::move(found->second);
        m_ports.erase(found);
        m_writeLocks.erase(handle);
        m_readLocks.erase(handle);
        // By value rather than by asking the port its name: nothing here may fail half-way.
        std::erase_if(m_names, [handle](const auto &entry) { return entry.second == handle; });
    }
    // Closing the device happens here, outside the table lock, unless a read or write still holds it.
    port.reset();
}

std::optional<OpenPort> HandleTable::find(int64_t handle) const
{
    std::lock_guard guard(m_lock);
    const auto port = m_ports.find(handle);
    const auto readLock = m_readLocks.find(handle);
    const auto writeLock = m_writeLocks.find(handle);
    if (port == m_ports.end() || readLock == m_readLocks.end() || writeLock == m_writeLocks.end()) {
        return std::nullopt;
    }
    return OpenPort{port->second, readLock->second, writeLock->second};
}

int64_t HandleTable::handleOf(const std::string &name) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_names.find(name);
    return found == m_names.end() ? 0 : found->second;
}

} // namespace brisko
