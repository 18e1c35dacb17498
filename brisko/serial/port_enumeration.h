#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace serial {

/** One serial port present on the machine; all texts UTF-8. */
struct PortInfo
{
    std::string port;
    std::string description;
    /** The device's first hardware identifier, for USB devices "USB\VID_xxxx&PID_yyyy…"; empty when it has none. */
    std::string hardwareId;

    friend bool operator==(const PortInfo &, const PortInfo &) = default;
};

/** The serial ports the operating system knows of, in its order (Linux: by tty name). */
[[nodiscard]] std::vector<PortInfo> enumeratePorts();

/**
 * Ports announced by simulators through descriptor files (`*.port`, sorted by file name) in
 * virtualPortsDirectory(); descriptors whose port is gone are skipped.
 */
[[nodiscard]] std::vector<PortInfo> enumerateVirtualPorts();

/** $BRISKO_VIRTUAL_PORTS, else $XDG_RUNTIME_DIR/brisko/ports, else /tmp/brisko-<uid>/ports; empty when none. */
[[nodiscard]] std::filesystem::path virtualPortsDirectory();

} // namespace serial
