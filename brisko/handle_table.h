#pragma once

#include "serial/serial.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace brisko {

/**
 * What an operation on a handle holds while it runs. Owning these references is what lets close_port on another
 * thread take the handle away without freeing the port under a read in progress.
 */
struct OpenPort
{
    std::shared_ptr<serial::Serial> port;
    std::shared_ptr<std::mutex> readLock;
    std::shared_ptr<std::mutex> writeLock;
};

/**
 * The process-wide table of open ports. Its lock is held only while the maps are looked at or changed; input and
 * output happen outside it, under the handle's own locks (table lock, released first, then handle lock, then the
 * port's lock).
 */
class HandleTable
{
public:
    using Opener = std::function<std::unique_ptr<serial::Serial>()>;

    /**
     * The handle under which `name` is open, opening it with `opener` when it is not: one device, one handle,
     * shared by every caller. 0 when the opened port reports itself closed; errors of `opener` pass through.
     */
    int64_t open(const std::string &name, const Opener &opener);

    /** Forgets the handle; the port closes once the last operation still using it is done. */
    void close(int64_t handle);

    [[nodiscard]] std::optional<OpenPort> find(int64_t handle) const;

    /** The handle under which `name` is open, 0 when it is not. */
    [[nodiscard]] int64_t handleOf(const std::string &name) const;

private:
    mutable std::mutex m_lock;
    int64_t m_counter = 0;
    std::unordered_map<int64_t, std::shared_ptr<serial::Serial>> m_ports;
    std::unordered_map<int64_t, std::shared_ptr<std::mutex>> m_writeLocks;
    std::unordered_map<int64_t, std::shared_ptr<std::mutex>> m_readLocks;
    std::unordered_map<std::string, int64_t> m_names;
};

} // namespace brisko
