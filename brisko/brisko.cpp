// Placeholder port library: lists no ports and opens none until the serial layer lands.
#include "brisko.h"

extern "C" {

int list_ports(void) { return 0; }

void get_port_info(int, UserPortInfo *info)
{
    if (info) {
        *info = UserPortInfo{"", "", "", 0};
    }
}

int64_t open_port(const char *, int, uint32_t, uint32_t) { return -1; }

void close_port(int64_t) {}

size_t read_port(int64_t, uint8_t *, size_t) { return static_cast<size_t>(-1); }

size_t write_port(int64_t, const uint8_t *, size_t, int8_t) { return static_cast<size_t>(-1); }

void flush(int64_t) {}

} // extern "C"
