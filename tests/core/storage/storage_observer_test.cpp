// Who is told of which write, on both stores.
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/local_storage/storage_errors.h"

#include "support/finish.h"
#include "recording_observer.h"

#include <QTemporaryDir>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

// A named way to build a fresh store in a temporary directory; the name becomes the test suffix.
struct StoreKind {
    const char *name;
    std::function<std::unique_ptr<LocalStorage>(const QTemporaryDir &)> make;
};

const StoreKind localStore{"Local", [](const QTemporaryDir &dir) -> std::unique_ptr<LocalStorage> {
                               return std::make_unique<SharedPreferencesStorage>(
                                   dir.filePath(QStringLiteral("settings.ini")));
                           }};
// Each call gets its own in-memory backend, so two protected stores never share data; the
// directory is unused.
const StoreKind protectedStore{"Protected", [](const QTemporaryDir &) -> std::unique_ptr<LocalStorage> {
                                   return std::make_unique<SecureStorage>(std::make_shared<MemorySecretBackend>());
                               }};

// Lets gtest print the parameter by its name.
void PrintTo(const StoreKind &kind, std::ostream *os)
{
    *os << kind.name;
}

// Runs every test once for each store kind.
class StorageObserverTest : public ::testing::TestWithParam<StoreKind>
{
protected:
    QTemporaryDir dir;
    // Built after dir, which the factory may use, since members are initialised in declaration
    // order.
    std::unique_ptr<LocalStorage> store = GetParam().make(dir);
    // One log for all the observers in a test, so the order of calls shows.
    std::vector<ObservedWrite> log;
};

const QString minutes = QStringLiteral("awake_time_key");
const QString enabled = QStringLiteral("is_shutdown_enabled_key");

} // namespace

TEST_P(StorageObserverTest, AWriteIsToldToTheObserversOfItsKeyInRegistrationOrder)
{
    RecordingObserver first(QStringLiteral("first"), {minutes}, log);
    RecordingObserver other(QStringLiteral("other"), {enabled}, log);
    RecordingObserver both(QStringLiteral("both"), {enabled, minutes}, log);
    store->addObserver(&first);
    store->addObserver(&other);
    store->addObserver(&both);

    finish(store->set(minutes, 5));
    finish(store->set(enabled, true));

    // A write reaches only the observers of its key, in the order they were added: first before
    // both for minutes, and other before both for enabled.
    const std::vector<ObservedWrite> expected = {
        {QStringLiteral("first"), minutes, 5},
        {QStringLiteral("both"), minutes, 5},
        {QStringLiteral("other"), enabled, true},
        {QStringLiteral("both"), enabled, true},
    };
    EXPECT_EQ(log, expected);
}

TEST_P(StorageObserverTest, EachOperationTellsWhatItShould)
{
    using Operation = std::function<QCoro::Task<>(LocalStorage &)>;
    enum class Left { nothing, value, list };
    struct Case {
        const char *name;
        Operation operation;
        std::vector<ObservedWrite> told;
        Left left;
    };
    const QString o = QStringLiteral("o");
    const QStringList fields = {QStringLiteral("voltage")};
    // set none tells observers with an empty QVariant and leaves neither value nor list. remove
    // tells no one. An empty list still counts as a list left behind.
    const QList<Case> cases = {
        {"set", [](LocalStorage &s) { return s.set(minutes, 7); }, {{o, minutes, 7}}, Left::value},
        {"set without notify", [](LocalStorage &s) { return s.set(minutes, 7, false); }, {}, Left::value},
        {"set none", [](LocalStorage &s) { return s.set(minutes, QVariant()); }, {{o, minutes, QVariant()}},
         Left::nothing},
        {"setList", [&](LocalStorage &s) { return s.setList(minutes, fields); }, {{o, minutes, fields}}, Left::list},
        {"setList empty", [](LocalStorage &s) { return s.setList(minutes, {}); }, {{o, minutes, QStringList()}},
         Left::list},
        {"remove", [](LocalStorage &s) { return s.remove(minutes); }, {}, Left::nothing},
    };
    RecordingObserver observer(o, {minutes}, log);
    store->addObserver(&observer);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a value written without telling observers and from a cleared log,
        // so only the case's own calls show.
        finish(store->set(minutes, 1, false));
        log.clear();
        finish(c.operation(*store));
        EXPECT_EQ(log, c.told);
        // Left::nothing checks that both forms are gone; the other cases check only the form just
        // written.
        switch (c.left) {
        case Left::nothing:
            EXPECT_FALSE(finish(store->getValue(minutes, ValueKind::text)).isValid());
            EXPECT_FALSE(finish(store->getList(minutes)).has_value());
            break;
        case Left::value:
            EXPECT_TRUE(finish(store->getValue(minutes, ValueKind::text)).isValid());
            break;
        case Left::list:
            EXPECT_TRUE(finish(store->getList(minutes)).has_value());
            break;
        }
    }
}

TEST_P(StorageObserverTest, ARemovedObserverIsToldNothing)
{
    RecordingObserver observer(QStringLiteral("o"), {minutes}, log);
    store->addObserver(&observer);
    store->removeObserver(&observer);
    // A second remove of an observer no longer registered is ignored rather than failing.
    store->removeObserver(&observer); // unknown by now: ignored
    finish(store->set(minutes, 5));
    EXPECT_TRUE(log.empty());
}

TEST_P(StorageObserverTest, ChangingTheObserversFromOnUpdateFailsTheNotificationButNotTheWrite)
{
    const QList<QPair<const char *, std::function<void(LocalStorage &, IStorageObserver &)>>> rulebreakers = {
        {"adds", [](LocalStorage &s, IStorageObserver &self) { s.addObserver(&self); }},
        {"removes itself", [](LocalStorage &s, IStorageObserver &self) { s.removeObserver(&self); }},
    };
    for (const auto &[name, breakRule] : rulebreakers) {
        SCOPED_TRACE(name);
        // A fresh store per case, so an observer list changed by one case cannot affect the next.
        auto fresh = GetParam().make(dir);
        log.clear();
        RecordingObserver rulebreaker(QStringLiteral("rulebreaker"), {minutes}, log);
        RecordingObserver later(QStringLiteral("later"), {minutes}, log);
        // The rule is copied into the lambda, while fresh and rulebreaker are taken by reference
        // and outlive every call of it.
        rulebreaker.whenTold = [&, breakRule = breakRule] { breakRule(*fresh, rulebreaker); };
        fresh->addObserver(&rulebreaker);
        fresh->addObserver(&later);

        // Changing the observer list during the walk makes set throw ConcurrentModificationError.
        // The walk stops before later is told, yet the value 9 is still stored.
        EXPECT_THROW(finish(fresh->set(minutes, 9)), ConcurrentModificationError);
        EXPECT_EQ(log.size(), 1U) << "the walk went on after the list changed";
        EXPECT_EQ(finish(fresh->get<int>(minutes)), 9);
    }
}

TEST_P(StorageObserverTest, AFailingObserverDoesNotKeepTheWriteFromTheOthers)
{
    RecordingObserver failing(QStringLiteral("failing"), {minutes}, log);
    // Despite this throw, later is still told, and set passes the observer's error on to the
    // caller.
    failing.whenTold = [] { throw std::runtime_error("observer failed"); };
    RecordingObserver later(QStringLiteral("later"), {minutes}, log);
    store->addObserver(&failing);
    store->addObserver(&later);

    EXPECT_THROW(finish(store->set(minutes, 5)), std::runtime_error);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log.back().observer, QStringLiteral("later"));
}

TEST_P(StorageObserverTest, RefusesWhatASettingCannotHold)
{
    // An empty key, raw bytes, a map and a null observer are each refused with
    // InvalidArgumentError.
    EXPECT_THROW(finish(store->set(QString(), 1)), InvalidArgumentError);
    EXPECT_THROW(finish(store->set(minutes, QByteArray("raw"))), InvalidArgumentError);
    EXPECT_THROW(finish(store->set(minutes, QVariantMap())), InvalidArgumentError);
    EXPECT_THROW(store->addObserver(nullptr), InvalidArgumentError);
}

// Names each instance Local or Protected from its parameter.
INSTANTIATE_TEST_SUITE_P(Stores, StorageObserverTest, ::testing::Values(localStore, protectedStore),
                         [](const ::testing::TestParamInfo<StoreKind> &info) { return info.param.name; });

TEST(StorageObserverSeparationTest, AnObserverOfOneStoreHearsNothingOfTheOther)
{
    QTemporaryDir dir;
    const std::unique_ptr<LocalStorage> local = localStore.make(dir);
    // The two stores share the same key and directory, yet each observer hears only the writes of
    // its own store.
    const std::unique_ptr<LocalStorage> secure = protectedStore.make(dir);
    std::vector<ObservedWrite> log;
    RecordingObserver ofLocal(QStringLiteral("local"), {minutes}, log);
    RecordingObserver ofSecure(QStringLiteral("protected"), {minutes}, log);
    local->addObserver(&ofLocal);
    secure->addObserver(&ofSecure);

    finish(secure->set(minutes, 1));
    finish(local->setList(minutes, {}));

    const std::vector<ObservedWrite> expected = {
        {QStringLiteral("protected"), minutes, 1},
        {QStringLiteral("local"), minutes, QStringList()},
    };
    EXPECT_EQ(log, expected);
}
