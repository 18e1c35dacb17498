/*
 * Keeps one entry per contract type and name, with a type-erased maker and release action, and
 * resolves requests by lifetime while walking up to parent registries for keys it does not hold
 * itself. Two key lists drive the order of work: registration order for `start()`, and creation
 * order, which `release()` walks backwards. A singleton or lazy object is appended to creation
 * order only after its maker returns, so anything the maker requested comes earlier and is
 * released later. Failures are logged and then thrown as `std::logic_error`.
 */
#include "service_registry.h"

#include "core/platform/log_categories.h"

#include <stdexcept>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {
std::string describe(const std::string &typeName, const QString &name)
{
    return name.isEmpty() ? typeName : typeName + " \"" + name.toStdString() + "\"";
}

[[noreturn]] void fail(const std::string &message)
{
    qCCritical(lcRegistry).noquote() << QString::fromStdString(message);
    throw std::logic_error(message);
}
} // namespace

ServiceRegistry::~ServiceRegistry()
{
    release();
}

// On GNU compilers the demangled buffer is allocated by the ABI call and must be freed here;
// otherwise, or if demangling fails, the raw `typeid` name is returned.
std::string ServiceRegistry::demangle(const char *name)
{
#if defined(__GNUG__)
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && readable) {
        std::string result(readable);
        std::free(readable);
        return result;
    }
#endif
    return name;
}

void ServiceRegistry::insert(Key key, Entry entry)
{
    // Only this registry's own entries are checked, so a child may register a key its parent
    // already holds, and `find` and `resolve` then see the child's entry first.
    if (m_entries.contains(key)) {
        fail("ServiceRegistry: " + describe(entry.typeName, key.second) + " is registered twice");
    }
    const bool isInstance = entry.lifetime == Lifetime::instance;
    m_entries.emplace(key, std::move(entry));
    m_registrationOrder.push_back(key);
    if (isInstance) {
        // An instance counts as made when it is handed over: its release action runs in that order.
        m_creationOrder.push_back(std::move(key));
    }
}

const ServiceRegistry::Entry *ServiceRegistry::find(const Key &key) const
{
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        return &it->second;
    }
    // Missing keys are looked up the parent chain, and null is returned only when no registry in
    // that chain has one.
    return m_parent ? m_parent->find(key) : nullptr;
}

std::shared_ptr<void> ServiceRegistry::resolve(const Key &key, const std::string &typeName)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        if (m_parent) {
            // The parent makes and owns the object, so it goes into the parent's creation order
            // and is released by the parent, not by this child.
            return m_parent->resolve(key, typeName);
        }
        fail("ServiceRegistry: nothing is registered for " + describe(typeName, key.second));
    }
    // Requests are also refused after release, so a release action that asks for a service fails
    // instead of recreating it.
    if (m_released) {
        fail("ServiceRegistry: " + describe(typeName, key.second) + " requested after release");
    }
    Entry &entry = it->second;
    switch (entry.lifetime) {
    case Lifetime::instance:
        return entry.object;
    case Lifetime::factory:
        // A factory object is neither stored nor recorded in creation order, so `release()` never
        // touches it.
        return create(entry, key.second);
    case Lifetime::singleton:
    case Lifetime::lazy:
        if (!entry.object) {
            entry.object = create(entry, key.second);
            // If A's maker gets B, B is appended first and A second, so `release()` handles A
            // before B.
            m_creationOrder.push_back(key);
        }
        return entry.object;
    }
    return nullptr;
}

std::shared_ptr<void> ServiceRegistry::create(Entry &entry, const QString &name)
{
    // A maker that requests its own key, directly or through other makers, reaches this check with
    // the flag still set.
    if (entry.constructing) {
        fail("ServiceRegistry: " + describe(entry.typeName, name) + " depends on itself");
    }
    entry.constructing = true;
    std::shared_ptr<void> object;
    try {
        object = entry.make(*this);
    } catch (...) {
        // The flag is cleared before rethrowing so a later request does not report a false cycle.
        entry.constructing = false;
        throw;
    }
    entry.constructing = false;
    if (!object) {
        fail("ServiceRegistry: the maker of " + describe(entry.typeName, name) + " returned nothing");
    }
    qCDebug(lcRegistry).noquote() << "made" << QString::fromStdString(describe(entry.typeName, name));
    return object;
}

void ServiceRegistry::start()
{
    // The loop runs over a copy, so a maker that registers new services cannot invalidate it;
    // services added that way are not visited here.
    const std::vector<Key> order = m_registrationOrder;
    for (const Key &key : order) {
        const Entry &entry = m_entries.at(key);
        if (entry.lifetime == Lifetime::singleton && !entry.object) {
            (void)resolve(key, entry.typeName);
        }
    }
}

void ServiceRegistry::release()
{
    if (m_released) {
        return;
    }
    // The flag is set first, which makes repeated calls, including the one from the destructor, do
    // nothing.
    m_released = true;
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        Entry &entry = m_entries.at(*it);
        if (entry.release && entry.object) {
            entry.release(entry.object.get());
        }
        // Only the registry's reference is dropped; other holders of the pointer keep the object
        // alive.
        entry.object.reset();
    }
    m_creationOrder.clear();
}
