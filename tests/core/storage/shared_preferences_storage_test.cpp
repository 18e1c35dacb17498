// The local settings store against real INI files in a temporary directory.
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/local_storage/storage_errors.h"

#include "support/finish.h"
#include "recording_observer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own temporary directory; store works on settings.ini in it, and reread()
// opens copies of that file.
class SharedPreferencesStorageTest : public ::testing::Test
{
protected:
    [[nodiscard]] QString path() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    /**
     * A store on a fresh copy of the file. QSettings serves a file it has seen from an in-process cache that
     * keeps the original types, so only a copy shows what the file itself gives back after a restart.
     */
    std::unique_ptr<SharedPreferencesStorage> reread()
    {
        // Each copy gets a new name (copy-1.ini, copy-2.ini and so on), because QFile::copy does
        // not overwrite an existing file and a reused name could be served from the cache.
        const QString copy = m_dir.filePath(QStringLiteral("copy-%1.ini").arg(++m_copies));
        EXPECT_TRUE(QFile::copy(path(), copy));
        return std::make_unique<SharedPreferencesStorage>(copy);
    }

    // Declared before store, whose initializer calls path(), so the directory exists by the time
    // store is built.
    QTemporaryDir m_dir;
    SharedPreferencesStorage store{path()};
    // Counts the copies made so far and names the next one.
    int m_copies = 0;
};

// A setting to write, the value it holds, and the kind to read it back as.
struct Scalar {
    const char *key;
    QVariant value;
    ValueKind kind;
};

} // namespace

TEST_F(SharedPreferencesStorageTest, ValuesReadBackTheSameFromTheFileAfterARestart)
{
    // The texts are chosen to look like INI syntax or like other types: commas, padding, an
    // @-form, quotes with a semicolon and hash, a real newline beside a literal backslash-n, and
    // leading zeros that must stay text.
    const QList<Scalar> scalars = {
        {"on", true, ValueKind::boolean},
        {"off", false, ValueKind::boolean},
        {"minutes", qint64(5), ValueKind::integer},
        {"negative", qint64(-7), ValueKind::integer},
        {"wide", qint64(5'000'000'000), ValueKind::integer},
        {"ratio", 2.5, ValueKind::real},
        {"tenth", 0.1, ValueKind::real},
        {"empty", QString(), ValueKind::text},
        {"comma", QStringLiteral("a, b,c"), ValueKind::text},
        {"padded", QStringLiteral("  padded  "), ValueKind::text},
        {"at", QStringLiteral("@Invalid()"), ValueKind::text},
        {"quotes", QStringLiteral("say \"hi\"; # not a comment"), ValueKind::text},
        {"lines", QStringLiteral("line 1\nline 2\\n"), ValueKind::text},
        {"unicode", QStringLiteral("Tensão 220 V, 35 °C"), ValueKind::text},
        {"json", QStringLiteral(R"({"enabled":true,"interval":[1,2]})"), ValueKind::text},
        {"number_text", QStringLiteral("007"), ValueKind::text},
    };
    // No items, one empty item and two empty items must come back as three different lists.
    const QList<QPair<const char *, QStringList>> lists = {
        {"no_items", {}},
        {"one_empty_item", {QString()}},
        {"one_item", {QStringLiteral("voltage")}},
        {"two_empty_items", {QString(), QString()}},
        {"mixed", {QStringLiteral("a, b"), QStringLiteral(" x "), QStringLiteral("@Invalid()"), QStringLiteral("ç")}},
    };
    for (const Scalar &s : scalars) {
        finish(store.set(QString::fromLatin1(s.key), s.value));
    }
    for (const auto &[key, list] : lists) {
        finish(store.setList(QString::fromLatin1(key), list));
    }

    std::unique_ptr<SharedPreferencesStorage> fromDisk = reread();
    // Both readers go through the LocalStorage base, once on the store that wrote and once on a
    // fresh copy of its file.
    for (LocalStorage *reader : {static_cast<LocalStorage *>(&store), static_cast<LocalStorage *>(fromDisk.get())}) {
        SCOPED_TRACE(reader == &store ? "same store" : "file read again");
        for (const Scalar &s : scalars) {
            SCOPED_TRACE(s.key);
            const QVariant read = finish(reader->getValue(QString::fromLatin1(s.key), s.kind));
            EXPECT_EQ(read, s.value);
            // The type must match as well, so a qint64 written reads back as qint64 and 2.5 as a
            // double, not as text.
            EXPECT_EQ(read.typeId(), s.value.typeId());
        }
        for (const auto &[key, list] : lists) {
            SCOPED_TRACE(key);
            EXPECT_EQ(finish(reader->getList(QString::fromLatin1(key))), std::optional<QStringList>(list));
        }
    }
}

TEST_F(SharedPreferencesStorageTest, ReadsAsAnotherKindOnlyWhatTheTextAllows)
{
    struct Case {
        const char *name;
        QVariant written;
        ValueKind kind;
        QVariant expected; // invalid: the read fails
    };
    // A cross-kind read passes only when the text fits. An integer reads as text or as a real; a
    // boolean as integer, integer 1 as boolean, 2.5 as integer, and non-numeric text all fail.
    const QList<Case> cases = {
        {"integer as text", 5, ValueKind::text, QStringLiteral("5")},
        {"integer as real", 5, ValueKind::real, 5.0},
        {"boolean as text", true, ValueKind::text, QStringLiteral("true")},
        // The file keeps scalars as text, so a number text is a number once the file is read again.
        {"number text as integer", QStringLiteral("5"), ValueKind::integer, qint64(5)},
        {"boolean as integer", true, ValueKind::integer, {}},
        {"integer as boolean", 1, ValueKind::boolean, {}},
        {"real as integer", 2.5, ValueKind::integer, {}},
        {"text as integer", QStringLiteral("5 minutes"), ValueKind::integer, {}},
        {"text as real", QStringLiteral("abc"), ValueKind::real, {}},
        {"text as boolean", QStringLiteral("yes"), ValueKind::boolean, {}},
    };
    for (const Case &c : cases) {
        finish(store.set(QString::fromLatin1(c.name), c.written));
    }
    std::unique_ptr<SharedPreferencesStorage> fromDisk = reread();
    // The same rules must hold on the writing store and after the file is read again.
    for (LocalStorage *reader : {static_cast<LocalStorage *>(&store), static_cast<LocalStorage *>(fromDisk.get())}) {
        SCOPED_TRACE(reader == &store ? "same store" : "file read again");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString key = QString::fromLatin1(c.name);
            if (c.expected.isValid()) {
                EXPECT_EQ(finish(reader->getValue(key, c.kind)), c.expected);
            } else {
                EXPECT_THROW(finish(reader->getValue(key, c.kind)), StorageValueError);
            }
        }
    }
}

TEST_F(SharedPreferencesStorageTest, ListsAndSingleValuesAreNotMistakenForEachOther)
{
    // A one-item list and a text with the same content must still be told apart.
    finish(store.setList(QStringLiteral("fields"), {QStringLiteral("voltage")}));
    finish(store.set(QStringLiteral("theme"), QStringLiteral("voltage")));
    std::unique_ptr<SharedPreferencesStorage> fromDisk = reread();
    for (LocalStorage *reader : {static_cast<LocalStorage *>(&store), static_cast<LocalStorage *>(fromDisk.get())}) {
        // Reading a list as text, or a text as a list, fails rather than converting.
        EXPECT_THROW(finish(reader->get<QString>(QStringLiteral("fields"))), StorageValueError);
        EXPECT_THROW(finish(reader->getList(QStringLiteral("theme"))), StorageValueError);
    }

    // Overwriting a list with a single value, and back, leaves nothing of the old form behind.
    finish(store.set(QStringLiteral("fields"), 3));
    // Turning the text into an empty list must leave an empty list, not an absent key.
    finish(store.setList(QStringLiteral("theme"), {}));
    // reread() makes a new copy, so this sees the file after both overwrites.
    fromDisk = reread();
    EXPECT_EQ(finish(fromDisk->get<int>(QStringLiteral("fields"))), 3);
    EXPECT_EQ(finish(fromDisk->getList(QStringLiteral("theme"))), QStringList());
}

TEST_F(SharedPreferencesStorageTest, AnIntegerTooLargeForAnIntIsAnErrorNotATruncation)
{
    // 5'000'000'000 is above the int maximum of 2'147'483'647, so get<int> must fail, while
    // get<qint64> returns the whole value.
    finish(store.set(QStringLiteral("wide"), qint64(5'000'000'000)));
    EXPECT_THROW(finish(store.get<int>(QStringLiteral("wide"))), StorageValueError);
    EXPECT_EQ(finish(store.get<qint64>(QStringLiteral("wide"))), 5'000'000'000);
}

TEST_F(SharedPreferencesStorageTest, NoneAndRemoveDeleteTheKeyFromTheFile)
{
    finish(store.set(QStringLiteral("minutes"), 5));
    finish(store.setList(QStringLiteral("fields"), {QStringLiteral("a"), QStringLiteral("b")}));
    finish(store.set(QStringLiteral("kept"), true));

    // Setting an empty QVariant deletes the key just as remove does, and leaves other keys alone.
    finish(store.set(QStringLiteral("minutes"), QVariant()));
    finish(store.remove(QStringLiteral("fields")));

    // The copy shows that the deletes reached the file itself.
    std::unique_ptr<SharedPreferencesStorage> fromDisk = reread();
    EXPECT_EQ(finish(fromDisk->get<int>(QStringLiteral("minutes"))), std::nullopt);
    EXPECT_EQ(finish(fromDisk->getList(QStringLiteral("fields"))), std::nullopt);
    EXPECT_EQ(finish(fromDisk->get<bool>(QStringLiteral("kept"))), true);
}

TEST_F(SharedPreferencesStorageTest, AFailedWriteIsReportedNotAnnouncedAndNotVisible)
{
    // A regular file where the settings directory should be: no one, not even root, can create the file.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    // A plain file named blocker means the directory blocker/ can never be created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SharedPreferencesStorage blocked(m_dir.filePath(QStringLiteral("blocker/settings.ini")));
    std::vector<ObservedWrite> log;
    RecordingObserver observer(QStringLiteral("o"), {QStringLiteral("minutes")}, log);
    blocked.addObserver(&observer);

    try {
        finish(blocked.set(QStringLiteral("minutes"), 5));
        ADD_FAILURE() << "the write did not fail";
    } catch (const StorageError &e) {
        // The error names the key in quotes and the file's path.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"minutes\""))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("blocker/settings.ini"))) << e.what();
    }
    // A failed write tells no observer and leaves no value readable afterwards.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(finish(blocked.get<int>(QStringLiteral("minutes"))), std::nullopt);

    // Once the directory can be made, writing works again on the same store.
    ASSERT_TRUE(QFile::remove(blocker.fileName()));
    // After the blocker is gone, the same store writes again, and the log holds only this
    // successful write.
    finish(blocked.set(QStringLiteral("minutes"), 6));
    EXPECT_EQ(finish(blocked.get<int>(QStringLiteral("minutes"))), 6);
    EXPECT_EQ(log.size(), 1U);
}

TEST_F(SharedPreferencesStorageTest, AnUnreadableFileFailsReadsInsteadOfLookingEmpty)
{
    // A directory stands where the settings file should be, so the file cannot be read.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("folder.ini"))));
    SharedPreferencesStorage unreadable(m_dir.filePath(QStringLiteral("folder.ini")));
    // Reads throw instead of returning nullopt, so a broken file never looks like an empty one.
    EXPECT_THROW(finish(unreadable.get<bool>(QStringLiteral("is_shutdown_enabled_key"))), StorageError);
    EXPECT_THROW(finish(unreadable.getList(QStringLiteral("email_selected_fields"))), StorageError);
    EXPECT_THROW(finish(unreadable.set(QStringLiteral("awake_time_key"), 5)), StorageError);
}

TEST_F(SharedPreferencesStorageTest, KeysThatWouldBecomeGroupsAreRefused)
{
    // An empty key, and keys with a slash or a backslash, are refused on both write and read,
    // since QSettings treats those characters as group separators.
    for (const QString &key : {QString(), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(finish(store.set(key, 1)), InvalidArgumentError);
        EXPECT_THROW(finish(store.get<int>(key)), InvalidArgumentError);
    }
}

#ifndef Q_OS_WIN
TEST(SharedPreferencesStorageLocationTest, TheUsersSettingsLiveInTheDataDirectory)
{
    QTemporaryDir home;
    // The old value is saved to be put back afterwards; isNull tells an unset variable from one
    // set to empty.
    const QByteArray previous = qgetenv("VOLTARA_HOME");
    qputenv("VOLTARA_HOME", home.path().toUtf8());
    {
        SharedPreferencesStorage store;
        // With VOLTARA_HOME set, the default store's file is settings.ini directly in that
        // directory.
        EXPECT_EQ(store.location(), home.filePath(QStringLiteral("settings.ini")));
        finish(store.set(QStringLiteral("app_theme_key"), QStringLiteral("light_theme")));
    }
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("settings.ini"))));
    if (previous.isNull()) {
        qunsetenv("VOLTARA_HOME");
    } else {
        qputenv("VOLTARA_HOME", previous);
    }
}
#endif
