/*
 * Holds the latest port listing under a mutex, so listing and lookups may run on different
 * threads; the texts that at returns point into the stored strings and stay valid only until
 * replace or clear swaps the list.
 */
#include "port_list.h"

#include <climits>

namespace brisko {

int PortList::replace(std::vector<serial::PortInfo> ports)
{
    std::lock_guard guard(m_lock);
    // Entries beyond what an int can index could never be asked for.
    if (ports.size() > static_cast<size_t>(INT_MAX)) {
        ports.resize(static_cast<size_t>(INT_MAX));
    }
    m_ports = std::move(ports);
    // The cast cannot overflow, since the list was cut to INT_MAX entries above.
    return static_cast<int>(m_ports.size());
}

void PortList::clear()
{
    std::lock_guard guard(m_lock);
    m_ports.clear();
}

std::optional<PortList::Texts> PortList::at(int index) const
{
    std::lock_guard guard(m_lock);
    if (index < 0 || static_cast<size_t>(index) >= m_ports.size()) {
        return std::nullopt;
    }
    const serial::PortInfo &entry = m_ports[static_cast<size_t>(index)];
    return Texts{entry.port.c_str(), entry.description.c_str(), entry.hardwareId.c_str()};
}

} // namespace brisko
