// The protected store's text encoding, over the in-memory backend.
#include "core/data/services/local_storage/memory_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/storage_errors.h"

#include "support/finish.h"
#include "recording_observer.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace {

class SecureStorageTest : public ::testing::Test
{
protected:
    // Reads the backend's raw text for a key, past the store's conversion, so a test sees exactly
    // the text the store wrote.
    std::optional<QString> stored(const QString &key) { return finish(backend->read(key)); }
    // Writes text straight into the backend, so a read meets text the store itself never produced.
    void plant(const QString &key, const QString &text) { finish(backend->write(key, text)); }

    // Shared between the fixture and the store, so stored() and plant() act on the same data the
    // store uses.
    std::shared_ptr<MemorySecretBackend> backend = std::make_shared<MemorySecretBackend>();
    // Declared after backend because members are built in declaration order, so backend already
    // holds its object when the store takes it.
    SecureStorage store{backend};
};

/** A keyring that refuses everything. */
class BrokenBackend : public SecretBackend
{
public:
    // The unreachable co_return makes each method a coroutine, so the throw happens inside the
    // task's body rather than in the call that creates the task.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        throw StorageError(QStringLiteral("keyring locked: ") + key);
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString key, QString) override
    {
        throw StorageError(QStringLiteral("keyring locked: ") + key);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        throw StorageError(QStringLiteral("keyring locked: ") + key);
        co_return;
    }
};

} // namespace

TEST_F(SecureStorageTest, EveryValueIsStoredAsText)
{
    const QList<QPair<QVariant, QString>> cases = {
        {true, QStringLiteral("true")},
        {false, QStringLiteral("false")},
        {5, QStringLiteral("5")},
        {qint64(-5'000'000'000), QStringLiteral("-5000000000")},
        {2.5, QStringLiteral("2.5")},
        {0.1, QStringLiteral("0.1")},
        {QStringLiteral("s3cr3t \"token\""), QStringLiteral("s3cr3t \"token\"")},
        {QStringList{QStringLiteral("bot,1"), QStringLiteral("say \"hi\"")},
         QStringLiteral(R"(["bot,1","say \"hi\""])")},
        {QStringList{}, QStringLiteral("[]")},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        finish(store.set(QStringLiteral("key"), value));
        EXPECT_EQ(stored(QStringLiteral("key")), text);
    }
}

TEST_F(SecureStorageTest, ReadsConvertTheTextToTheRequestedKind)
{
    struct Case {
        QString text;
        ValueKind kind;
        QVariant expected; // invalid: the read fails
    };
    // Only a case-insensitive "true" reads as true. Other text such as "yes" or "1" reads as false
    // instead of failing, while integer and real reads fail on text that is not a whole number or
    // not a number.
    const QList<Case> cases = {
        {QStringLiteral("5"), ValueKind::integer, qint64(5)},
        {QStringLiteral("5"), ValueKind::text, QStringLiteral("5")},
        {QStringLiteral("5"), ValueKind::real, 5.0},
        {QStringLiteral("-2.5"), ValueKind::real, -2.5},
        {QStringLiteral("true"), ValueKind::boolean, true},
        {QStringLiteral("True"), ValueKind::boolean, true},
        {QStringLiteral("TRUE"), ValueKind::boolean, true},
        {QStringLiteral("false"), ValueKind::boolean, false},
        {QStringLiteral("yes"), ValueKind::boolean, false},
        {QStringLiteral("1"), ValueKind::boolean, false},
        {QStringLiteral("2.5"), ValueKind::integer, {}},
        {QStringLiteral("five"), ValueKind::integer, {}},
        {QString(), ValueKind::integer, {}},
        {QStringLiteral("five"), ValueKind::real, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " as kind " + std::to_string(static_cast<int>(c.kind)));
        // Planting overwrites the same key each round, so the read meets exactly this case's text.
        plant(QStringLiteral("key"), c.text);
        if (c.expected.isValid()) {
            EXPECT_EQ(finish(store.getValue(QStringLiteral("key"), c.kind)), c.expected);
        } else {
            EXPECT_THROW(finish(store.getValue(QStringLiteral("key"), c.kind)), StorageValueError);
        }
    }
}

TEST_F(SecureStorageTest, AnIntegerWrittenReadsBackAsIntegerAndAsText)
{
    finish(store.set(QStringLiteral("n"), 5));
    EXPECT_EQ(finish(store.get<int>(QStringLiteral("n"))), 5);
    EXPECT_EQ(finish(store.get<QString>(QStringLiteral("n"))), QStringLiteral("5"));
    // A key never written reads as nullopt rather than failing.
    EXPECT_EQ(finish(store.get<bool>(QStringLiteral("never_written"))), std::nullopt);
}

TEST_F(SecureStorageTest, ListsAreReadFromJsonArraysOnly)
{
    // Only a JSON array of scalars counts as a list, and numbers and booleans become their text:
    // 2.5 gives "2.5". A null item, a nested array, an object, a bare string, comma-separated text
    // and empty text all fail.
    const QList<QPair<QString, std::optional<QStringList>>> cases = {
        {QStringLiteral("[]"), QStringList{}},
        {QStringLiteral(R"(["a"])"), QStringList{QStringLiteral("a")}},
        {QStringLiteral(R"([ "a" , "" ])"), QStringList{QStringLiteral("a"), QString()}},
        {QStringLiteral(R"(["a",1,2.5,true])"),
         QStringList{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("true")}},
        {QStringLiteral("a,b"), std::nullopt},
        {QStringLiteral(R"("a")"), std::nullopt},
        {QStringLiteral(R"({"a":1})"), std::nullopt},
        {QStringLiteral(R"(["a",null])"), std::nullopt},
        {QStringLiteral(R"([["a"]])"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        plant(QStringLiteral("bots"), text);
        if (expected) {
            EXPECT_EQ(finish(store.getList(QStringLiteral("bots"))), expected);
        } else {
            EXPECT_THROW(finish(store.getList(QStringLiteral("bots"))), StorageValueError);
        }
    }
    // Absence is nullopt, which is kept apart from the failures above.
    EXPECT_EQ(finish(store.getList(QStringLiteral("never_written"))), std::nullopt);
}

TEST_F(SecureStorageTest, AKeyringFailureReachesTheCallerAndNoObserver)
{
    // Every backend call throws, so each operation below fails at the keyring, including set with
    // an empty QVariant and setList with an empty list.
    SecureStorage broken(std::make_shared<BrokenBackend>());
    std::vector<ObservedWrite> log;
    RecordingObserver observer(QStringLiteral("o"), {QStringLiteral("token")}, log);
    broken.addObserver(&observer);

    EXPECT_THROW(finish(broken.set(QStringLiteral("token"), QStringLiteral("x"))), StorageError);
    EXPECT_THROW(finish(broken.set(QStringLiteral("token"), QVariant())), StorageError);
    EXPECT_THROW(finish(broken.setList(QStringLiteral("token"), {})), StorageError);
    EXPECT_THROW(finish(broken.get<QString>(QStringLiteral("token"))), StorageError);
    EXPECT_THROW(finish(broken.remove(QStringLiteral("token"))), StorageError);
    // None of the failed writes was told to the observer.
    EXPECT_TRUE(log.empty());
}
