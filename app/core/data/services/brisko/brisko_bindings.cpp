/*
 * Binds the port library's functions at run time and calls them. Each public wrapper hands bind
 * its own atomic slot and the symbol's name, then calls the pointer it gets back. bind loads the
 * library when first needed, resolves the symbol once and caches it in the slot, so later calls
 * read the slot without taking the lock.
 */
#include "brisko_bindings.h"

#include "core/platform/log_categories.h"

#include <QCoreApplication>
#include <QDir>

// Delegates with the library file name joined to the executable's directory.
BriskoBindings::BriskoBindings()
    : BriskoBindings(QDir(QCoreApplication::applicationDirPath()).filePath(libraryFileName()))
{
}

BriskoBindings::BriskoBindings(QString path) : m_path(std::move(path)) {}

// The library stays loaded for the life of the process: workers may still be inside it when we go.
BriskoBindings::~BriskoBindings() = default;

QString BriskoBindings::libraryFileName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("brisko.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libbrisko.dylib");
#else
    return QStringLiteral("libbrisko.so");
#endif
}

// Double-checked: the acquire load pairs with the release store below, so a thread that sees a
// pointer also sees it fully written. The second check, under the mutex, keeps two first callers
// from resolving the same symbol twice.
template <class Fn>
Fn BriskoBindings::bind(std::atomic<Fn> &slot, const char *name)
{
    if (Fn fn = slot.load(std::memory_order_acquire)) {
        return fn;
    }
    std::lock_guard lock(m_mutex);
    if (Fn fn = slot.load(std::memory_order_relaxed)) {
        return fn;
    }
    // A failed load leaves m_loaded false and the slot null, so the next call tries the load
    // again; a missing symbol leaves only its own slot null.
    if (!m_loaded) {
        m_library.setFileName(m_path);
        if (!m_library.load()) {
            qCWarning(lcLink).noquote() << "cannot load the port library:" << m_library.errorString();
            throw BriskoLoadError("Failed to load " + m_path.toStdString() + ": " + m_library.errorString().toStdString());
        }
        m_loaded = true;
    }
    auto fn = reinterpret_cast<Fn>(m_library.resolve(name));
    if (!fn) {
        throw BriskoLoadError("Failed to lookup symbol '" + std::string(name) + "' in " + m_path.toStdString());
    }
    slot.store(fn, std::memory_order_release);
    return fn;
}

int BriskoBindings::listPorts()
{
    return bind(m_listPorts, "list_ports")();
}

void BriskoBindings::getPortInfo(int index, UserPortInfo *info)
{
    bind(m_getPortInfo, "get_port_info")(index, info);
}

int64_t BriskoBindings::openPort(const char *name, int baud, uint32_t readTimeoutMs, uint32_t writeTimeoutMs)
{
    return bind(m_openPort, "open_port")(name, baud, readTimeoutMs, writeTimeoutMs);
}

void BriskoBindings::closePort(int64_t handle)
{
    bind(m_closePort, "close_port")(handle);
}

int64_t BriskoBindings::readPort(int64_t handle, uint8_t *buffer, size_t size)
{
    return static_cast<int64_t>(bind(m_readPort, "read_port")(handle, buffer, size));
}

int64_t BriskoBindings::writePort(int64_t handle, const uint8_t *data, size_t size, int8_t flushAfter)
{
    return static_cast<int64_t>(bind(m_writePort, "write_port")(handle, data, size, flushAfter));
}

void BriskoBindings::flush(int64_t handle)
{
    bind(m_flush, "flush")(handle);
}
