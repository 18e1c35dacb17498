/* brisko: serial port access for Voltara, loaded at run time through a plain C interface. */
#ifndef BRISKO_H
#define BRISKO_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(BRISKO_BUILDING)
#    define BRISKO_API __declspec(dllexport)
#  else
#    define BRISKO_API __declspec(dllimport)
#  endif
#else
#  define BRISKO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Filled by get_port_info; the texts belong to the library and live until the next list_ports. */
typedef struct UserPortInfo {
    const char *port;
    const char *description;
    const char *hardware_id;
    int64_t handle;
} UserPortInfo;

BRISKO_API int list_ports(void);
BRISKO_API void get_port_info(int index, UserPortInfo *info);
BRISKO_API int64_t open_port(const char *port, int baud, uint32_t read_timeout_ms, uint32_t write_timeout_ms);
BRISKO_API void close_port(int64_t handle);
BRISKO_API size_t read_port(int64_t handle, uint8_t *buffer, size_t size);
BRISKO_API size_t write_port(int64_t handle, const uint8_t *data, size_t size, int8_t flush_after);
BRISKO_API void flush(int64_t handle);

#ifdef __cplusplus
}
#endif

#endif
