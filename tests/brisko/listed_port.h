#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

/** One entry of list_ports as get_port_info reports it, copied out of the library. */
struct ListedPort
{
    std::string port;
    std::string description;
    std::string hardwareId;
    int64_t handle = 0;

    friend bool operator==(const ListedPort &, const ListedPort &) = default;
    friend std::ostream &operator<<(std::ostream &out, const ListedPort &port);
};

/** Calls list_ports and reads every entry back through get_port_info. */
[[nodiscard]] std::vector<ListedPort> listPorts();
