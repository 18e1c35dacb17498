#pragma once

#include "brisko.h"

#include <QLibrary>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>

/** The port library could not be loaded, or lacks a function. */
class BriskoLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/**
 * The seven functions of the port library, bound at run time. The library is loaded by file name from the
 * application's directory at the first call of any function; each function is looked up at its own first call;
 * both stay bound for the life of the object. Safe to call from any thread.
 */
class BriskoBindings
{
public:
    /** Binds the library next to the executable. */
    BriskoBindings();
    /** Binds the library at `path` (tests). */
    explicit BriskoBindings(QString path);
    ~BriskoBindings();

    BriskoBindings(const BriskoBindings &) = delete;
    BriskoBindings &operator=(const BriskoBindings &) = delete;

    /** The library's file name on this system. */
    [[nodiscard]] static QString libraryFileName();

    int listPorts();
    void getPortInfo(int index, UserPortInfo *info);
    int64_t openPort(const char *name, int baud, uint32_t readTimeoutMs, uint32_t writeTimeoutMs);
    void closePort(int64_t handle);
    /** Bytes read, 0, or a negative number on error. */
    int64_t readPort(int64_t handle, uint8_t *buffer, size_t size);
    /** Bytes written, 0, or a negative number on error. */
    int64_t writePort(int64_t handle, const uint8_t *data, size_t size, int8_t flushAfter);
    void flush(int64_t handle);

private:
    template <class Fn>
    Fn bind(std::atomic<Fn> &slot, const char *name);

    QString m_path;
    std::mutex m_mutex;
    QLibrary m_library;
    bool m_loaded = false;

    std::atomic<decltype(&::list_ports)> m_listPorts{nullptr};
    std::atomic<decltype(&::get_port_info)> m_getPortInfo{nullptr};
    std::atomic<decltype(&::open_port)> m_openPort{nullptr};
    std::atomic<decltype(&::close_port)> m_closePort{nullptr};
    std::atomic<decltype(&::read_port)> m_readPort{nullptr};
    std::atomic<decltype(&::write_port)> m_writePort{nullptr};
    std::atomic<decltype(&::flush)> m_flush{nullptr};
};
