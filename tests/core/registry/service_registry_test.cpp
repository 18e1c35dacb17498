/*
 * Exercises the registry's lifetimes: an instance handed in, a lazy service made on first request,
 * singletons made by start() in registration order, and a factory that makes a new object for
 * every request. Further tests check that release() destroys services in reverse order of creation
 * and runs each release callback once. They also check that misuse throws std::logic_error, and
 * that a registry built on a parent resolves the parent's services while releasing only its own.
 */
#include "core/registry/service_registry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Records, in order, the names of objects built and the tags of release callbacks run, so tests
// can compare whole sequences.
struct Log {
    QStringList made;
    QStringList released;
};

struct Greeter {
    virtual ~Greeter() = default;
    virtual QString name() const = 0;
};

// Appends its name to the log on construction, which shows when and how often the registry calls a
// maker.
struct NamedGreeter : Greeter {
    NamedGreeter(Log &log, QString n) : log(log), n(std::move(n)) { log.made << this->n; }
    QString name() const override { return n; }
    Log &log;
    QString n;
};

struct Database {
    QString label = "db";
};

// Takes its database through the constructor, so a test can see that a lazily built service
// received the instance the registry holds.
struct Repository {
    explicit Repository(std::shared_ptr<Database> db) : db(std::move(db)) {}
    std::shared_ptr<Database> db;
};

// Builds registration options from an optional name and a release callback that appends `tag` to
// the log. The log is captured by reference, so it must outlive the registry's release.
template <class T>
ServiceRegistry::Options<T> releasedInto(Log &log, QString tag, QString name = {})
{
    return {std::move(name), [&log, tag](T &) { log.released << tag; }};
}

} // namespace

TEST(ServiceRegistry, HonoursEachLifetime)
{
    Log log;
    ServiceRegistry r;
    auto existing = std::make_shared<Database>();
    r.instance<Database>(existing);
    r.lazy<Repository>([&](ServiceRegistry &r) {
        log.made << "repository";
        return std::make_shared<Repository>(r.get<Database>());
    });
    r.singleton<Greeter>([&](ServiceRegistry &) { return std::make_shared<NamedGreeter>(log, "first"); });
    r.singleton<Greeter>([&](ServiceRegistry &) { return std::make_shared<NamedGreeter>(log, "second"); },
                         {.name = "second"});
    // The counter lives inside the mutable lambda, so the first request yields "1" and the second
    // "2".
    r.factory<QString>([n = 0](ServiceRegistry &) mutable { return std::make_shared<QString>(QString::number(++n)); });

    // Registering builds nothing: the database was handed in and no maker has run yet.
    EXPECT_TRUE(log.made.isEmpty());
    r.start();
    EXPECT_EQ(log.made, QStringList({"first", "second"})); // singletons at start, in registration order; no lazy one

    EXPECT_EQ(r.get<Database>(), existing);
    const auto repository = r.get<Repository>();
    // The same pointer comes back twice, and the log count below shows the lazy maker ran once.
    EXPECT_EQ(repository, r.get<Repository>());
    EXPECT_EQ(repository->db, existing);
    EXPECT_EQ(log.made.count("repository"), 1);
    EXPECT_EQ(*r.get<QString>(), "1");
    EXPECT_EQ(*r.get<QString>(), "2"); // a factory makes a new object at every request

    EXPECT_EQ(r.get<Greeter>()->name(), "first");
    EXPECT_EQ(r.get<Greeter>("second")->name(), "second");
    EXPECT_TRUE(r.contains<Greeter>("second"));
    EXPECT_FALSE(r.contains<Greeter>("third"));
}

TEST(ServiceRegistry, ReleasesInReverseOrderOfCreation)
{
    Log log;
    ServiceRegistry r;
    r.instance<Database>(std::make_shared<Database>(), releasedInto<Database>(log, "database"));
    // Registered before the greeter, but made after it: its release comes first.
    r.lazy<Repository>([](ServiceRegistry &r) { return std::make_shared<Repository>(r.get<Database>()); },
                       releasedInto<Repository>(log, "repository"));
    // Creation order is database (handed in), greeter (at start()), then repository (at its first
    // get). Reversing it gives repository, greeter, database.
    r.singleton<Greeter>(
        [&](ServiceRegistry &r) {
            (void)r.get<Database>();
            return std::make_shared<NamedGreeter>(log, "greeter");
        },
        releasedInto<Greeter>(log, "greeter"));
    r.start();
    (void)r.get<Repository>();

    // This weak pointer is taken from a get whose temporary is gone, so expiry after release()
    // shows the registry dropped its reference.
    std::weak_ptr<Repository> repository = r.get<Repository>();
    r.release();
    EXPECT_EQ(log.released, QStringList({"repository", "greeter", "database"}));
    EXPECT_TRUE(repository.expired());
    r.release(); // twice is harmless
    EXPECT_EQ(log.released.size(), 3);
    // After release, a get throws instead of building the service again.
    EXPECT_THROW((void)r.get<Greeter>(), std::logic_error);
}

TEST(ServiceRegistry, ProgrammingErrorsFailLoudly)
{
    ServiceRegistry r;
    r.singleton<Database>([](ServiceRegistry &) { return std::make_shared<Database>(); });
    // The maker asks for its own contract, so resolving Repository re-enters itself. The registry
    // reports this as std::logic_error rather than recursing.
    r.lazy<Repository>([](ServiceRegistry &r) {
        (void)r.get<Repository>(); // depends on itself
        return std::make_shared<Repository>(nullptr);
    });

    try {
        (void)r.get<Greeter>();
        FAIL() << "an unregistered contract must throw";
    } catch (const std::logic_error &e) {
        // The message must name the type of the missing contract.
        EXPECT_NE(std::string(e.what()).find("Greeter"), std::string::npos) << e.what();
    }
    // Database is registered only without a name, so the name "other" has no entry.
    EXPECT_THROW((void)r.get<Database>("other"), std::logic_error);
    EXPECT_THROW((void)r.get<Repository>(), std::logic_error);
    // A second registration of the same contract under the same default name is refused.
    EXPECT_THROW(r.singleton<Database>([](ServiceRegistry &) { return std::make_shared<Database>(); }),
                 std::logic_error);
}

TEST(ServiceRegistry, AScreenModuleSeesTheApplicationAndReleasesOnlyItsOwn)
{
    Log log;
    ServiceRegistry app;
    app.singleton<Database>([](ServiceRegistry &) { return std::make_shared<Database>(); },
                            releasedInto<Database>(log, "database"));
    app.start();
    {
        // Built from app, so the screen's makers can get app's services.
        ServiceRegistry screen(app);
        screen.singleton<Repository>([](ServiceRegistry &r) { return std::make_shared<Repository>(r.get<Database>()); },
                                     releasedInto<Repository>(log, "screen state"));
        screen.start();
        EXPECT_EQ(screen.get<Repository>()->db, app.get<Database>());
    }
    // Leaving the scope ran the screen's release callback but not app's, and app's database is
    // still served.
    EXPECT_EQ(log.released, QStringList({"screen state"}));
    EXPECT_NE(app.get<Database>(), nullptr);
}
