#pragma once

#include "serial/port_enumeration.h"

#include <mutex>
#include <optional>
#include <vector>

namespace brisko {

/** The ports found by the last listing. Texts handed out point into it and stay valid until the next listing. */
class PortList
{
public:
    struct Texts
    {
        const char *port;
        const char *description;
        const char *hardwareId;
    };

    /** Replaces the list and returns its length. */
    int replace(std::vector<serial::PortInfo> ports);

    void clear();

    [[nodiscard]] std::optional<Texts> at(int index) const;

private:
    mutable std::mutex m_lock;
    std::vector<serial::PortInfo> m_ports;
};

} // namespace brisko
