/*
 * Turns the library's port enumeration into values gtest can compare and print: listPorts takes
 * the count from list_ports, then fetches each index through get_port_info and copies the fields
 * into a ListedPort.
 */
#include "listed_port.h"

#include "brisko.h"

std::ostream &operator<<(std::ostream &out, const ListedPort &port)
{
    return out << "{" << port.port << ", \"" << port.description << "\", " << port.hardwareId << ", handle "
               << port.handle << "}";
}

std::vector<ListedPort> listPorts()
{
    std::vector<ListedPort> ports;
    const int count = list_ports();
    for (int index = 0; index < count; ++index) {
        UserPortInfo info{nullptr, nullptr, nullptr, -1};
        get_port_info(index, &info);
        ports.push_back({info.port, info.description, info.hardware_id, info.handle});
    }
    return ports;
}
