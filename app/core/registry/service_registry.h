#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

/**
 * Creates and owns the long-lived services. Each registration names a contract (the type asked for), how to make
 * the object, its lifetime and, optionally, a name and a release action:
 * - singleton: made by `start()`, before the first screen, in registration order;
 * - lazy: made at its first request;
 * - factory: a new object at every request, owned by the caller;
 * - instance: an object that already exists.
 * `release()` runs the release actions and drops the owned objects in the reverse order of their creation.
 * A child registry (a screen module) sees its parent's services and releases only its own.
 * Asking for something that is not registered is a programming error and throws std::logic_error.
 */
class ServiceRegistry
{
public:
    enum class Lifetime { singleton, lazy, factory, instance };

    template <class Contract>
    using Maker = std::function<std::shared_ptr<Contract>(ServiceRegistry &)>;

    template <class Contract>
    struct Options {
        QString name = {};
        std::function<void(Contract &)> release = {};
    };

    ServiceRegistry() = default;
    explicit ServiceRegistry(ServiceRegistry &parent) : m_parent(&parent) {}
    ~ServiceRegistry();

    ServiceRegistry(const ServiceRegistry &) = delete;
    ServiceRegistry &operator=(const ServiceRegistry &) = delete;

    template <class Contract>
    void singleton(Maker<Contract> make, Options<Contract> options = {})
    {
        add<Contract>(Lifetime::singleton, std::move(make), std::move(options), nullptr);
    }

    template <class Contract>
    void lazy(Maker<Contract> make, Options<Contract> options = {})
    {
        add<Contract>(Lifetime::lazy, std::move(make), std::move(options), nullptr);
    }

    template <class Contract>
    void factory(Maker<Contract> make, QString name = {})
    {
        add<Contract>(Lifetime::factory, std::move(make), Options<Contract>{std::move(name), {}}, nullptr);
    }

    template <class Contract>
    void instance(std::shared_ptr<Contract> object, Options<Contract> options = {})
    {
        add<Contract>(Lifetime::instance, {}, std::move(options), std::move(object));
    }

    /** The service registered for `Contract` (under `name`), made now if its lifetime asks for it. */
    template <class Contract>
    [[nodiscard]] std::shared_ptr<Contract> get(const QString &name = {})
    {
        return std::static_pointer_cast<Contract>(resolve(Key{typeid(Contract), name}, typeName<Contract>()));
    }

    template <class Contract>
    [[nodiscard]] bool contains(const QString &name = {}) const
    {
        return find(Key{typeid(Contract), name}) != nullptr;
    }

    /** Makes every singleton not made yet, in registration order. */
    void start();

    /** Runs the release actions and drops the owned objects, newest first. Later requests fail. */
    void release();

private:
    using Key = std::pair<std::type_index, QString>;

    struct Entry {
        Lifetime lifetime = Lifetime::singleton;
        std::string typeName;
        std::function<std::shared_ptr<void>(ServiceRegistry &)> make;
        std::function<void(void *)> release;
        std::shared_ptr<void> object;
        bool constructing = false;
    };

    template <class Contract>
    static std::string typeName()
    {
        return demangle(typeid(Contract).name());
    }
    static std::string demangle(const char *name);

    template <class Contract>
    void add(Lifetime lifetime, Maker<Contract> make, Options<Contract> options, std::shared_ptr<Contract> object)
    {
        Entry entry;
        entry.lifetime = lifetime;
        entry.typeName = typeName<Contract>();
        if (make) {
            entry.make = [make = std::move(make)](ServiceRegistry &r) -> std::shared_ptr<void> { return make(r); };
        }
        if (options.release) {
            entry.release = [release = std::move(options.release)](void *o) { release(*static_cast<Contract *>(o)); };
        }
        entry.object = std::move(object);
        insert(Key{typeid(Contract), std::move(options.name)}, std::move(entry));
    }

    void insert(Key key, Entry entry);
    [[nodiscard]] const Entry *find(const Key &key) const;
    std::shared_ptr<void> resolve(const Key &key, const std::string &typeName);
    std::shared_ptr<void> create(Entry &entry, const QString &name);

    ServiceRegistry *m_parent = nullptr;
    std::map<Key, Entry> m_entries;
    std::vector<Key> m_registrationOrder;
    std::vector<Key> m_creationOrder;
    bool m_released = false;
};
