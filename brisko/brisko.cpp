// The exported C interface. Nothing thrown inside may leave these functions: every failure becomes a result code.
#include "brisko.h"

#include "handle_table.h"
#include "port_list.h"
#include "serial/port_enumeration.h"
#include "serial/serial.h"
#include "serial/serial_exceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

static_assert(sizeof(void *) != 8 || sizeof(UserPortInfo) == 32, "UserPortInfo is 32 bytes on 64-bit platforms");
static_assert(sizeof(void *) != 8 || offsetof(UserPortInfo, handle) == 24, "UserPortInfo::handle follows the texts");

namespace {

using brisko::HandleTable;
using brisko::PortList;

// Both live until the process ends: worker threads of the application may still be inside a call while the
// library's static objects would be torn down, and the operating system closes the devices anyway.
HandleTable &handleTable()
{
    static HandleTable *const table = new HandleTable;
    return *table;
}

PortList &portList()
{
    static PortList *const list = new PortList;
    return *list;
}

constexpr int64_t invalidArgument = -1;
constexpr int64_t serialError = -2;
constexpr int64_t ioError = -3;

// read_port and write_port answer through size_t; callers read it back as signed 64-bit.
constexpr size_t failed = static_cast<size_t>(-1);

// A count must never be so large that it reads back as negative.
constexpr size_t largestTransfer = static_cast<size_t>(std::numeric_limits<int64_t>::max());

} // namespace

extern "C" {

int list_ports(void)
{
    try {
        std::vector<serial::PortInfo> ports = serial::enumeratePorts();
        std::vector<serial::PortInfo> announced = serial::enumerateVirtualPorts();
        ports.insert(ports.end(), std::make_move_iterator(announced.begin()),
                     std::make_move_iterator(announced.end()));
        std::erase_if(ports, [](const serial::PortInfo &port) { return port.hardwareId.empty(); });
        return portList().replace(std::move(ports));
    } catch (...) {
        try {
            portList().clear();
        } catch (...) {
        }
        return 0;
    }
}

void get_port_info(int index, UserPortInfo *info)
{
    if (info == nullptr) {
        return;
    }
    try {
        const auto texts = portList().at(index);
        if (!texts) {
            return;
        }
        const int64_t handle = handleTable().handleOf(texts->port);
        *info = UserPortInfo{texts->port, texts->description, texts->hardwareId, handle};
    } catch (...) {
        // The record stays as it was.
    }
}

int64_t open_port(const char *port, int baud, uint32_t read_timeout_ms, uint32_t write_timeout_ms)
{
    try {
        // An empty name would yield a port object that never opened; say what is wrong instead.
        if (port == nullptr || *port == '\0' || baud <= 0) {
            return invalidArgument;
        }
        const std::string name(port);
        serial::Timeout timeout;
        timeout.interByte = serial::Timeout::noInterByteWait;
        timeout.readConstant = read_timeout_ms;
        timeout.writeConstant = write_timeout_ms;
        return handleTable().open(name, [&] {
            return std::make_unique<serial::Serial>(name, static_cast<uint32_t>(baud), timeout,
                                                    serial::DataBits::eight, serial::Parity::none,
                                                    serial::StopBits::one, serial::FlowControl::none);
        });
    } catch (const std::invalid_argument &) {
        return invalidArgument;
    } catch (const serial::SerialException &) {
        return serialError;
    } catch (...) {
        return ioError;
    }
}

void close_port(int64_t handle)
{
    try {
        handleTable().close(handle);
    } catch (...) {
    }
}

size_t read_port(int64_t handle, uint8_t *buffer, size_t size)
{
    try {
        const auto open = handleTable().find(handle);
        if (!open) {
            return 0;
        }
        if (buffer == nullptr && size != 0) {
            return failed;
        }
        std::lock_guard guard(*open->readLock);
        return open->port->read(buffer, std::min(size, largestTransfer));
    } catch (...) {
        return failed;
    }
}

size_t write_port(int64_t handle, const uint8_t *data, size_t size, int8_t flush_after)
{
    try {
        const auto open = handleTable().find(handle);
        if (!open) {
            return 0;
        }
        if (data == nullptr && size != 0) {
            return failed;
        }
        std::lock_guard guard(*open->writeLock);
        const size_t written = open->port->write(data, std::min(size, largestTransfer));
        if (flush_after != 0) {
            open->port->flush();
        }
        return written;
    } catch (...) {
        return failed;
    }
}

void flush(int64_t handle)
{
    try {
        const auto open = handleTable().find(handle);
        if (!open) {
            return;
        }
        std::lock_guard guard(*open->writeLock);
        open->port->flush();
    } catch (...) {
    }
}

} // extern "C"
