// The protected store against the platform keyring. Each suite runs in its own process (see CMakeLists.txt):
// one inside a private D-Bus session with a throw-away keyring, one with no session bus at all.
#include "core/data/services/local_storage/keychain_secret_backend.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/storage_errors.h"

#include "support/finish.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

bool inKeyringSandbox()
{
    return qEnvironmentVariable("VOLTARA_KEYRING_SANDBOX") == QLatin1String("1");
}

QCoro::Task<> readOnly(KeychainSecretBackend &backend)
{
    (void)co_await backend.read(QStringLiteral("k"));
}

} // namespace

TEST(RealKeyringTest, WritesReadsListsAndDeletesASetting)
{
    if (!inKeyringSandbox()) {
        GTEST_SKIP() << "runs only under run_in_keyring_session.sh, so that it never touches the user's keyring";
    }
    const std::shared_ptr<SecureStorage> store = SecureStorage::instance();
    EXPECT_EQ(store, SecureStorage::instance());
    const QString key = QStringLiteral("sentrex_token_key");

    EXPECT_EQ(finish(store->get<QString>(key)), std::nullopt);
    finish(store->set(key, QStringLiteral("tóken \"1\"")));
    EXPECT_EQ(finish(store->get<QString>(key)), QStringLiteral("tóken \"1\""));
    finish(store->set(key, 5));
    EXPECT_EQ(finish(store->get<int>(key)), 5);

    const QStringList bots = {QStringLiteral(R"({"name":"bot","chat":"-100"})"), QString()};
    finish(store->setList(key, bots));
    EXPECT_EQ(finish(store->getList(key)), bots);

    finish(store->remove(key));
    EXPECT_EQ(finish(store->getList(key)), std::nullopt);
    finish(store->remove(key)); // already gone: not an error
}

TEST(NoSessionBusTest, TheKeychainFailsWithItsCauseAndWritesNoPlaintext)
{
    if (inKeyringSandbox()) {
        GTEST_SKIP() << "needs a process that has not connected to a session bus";
    }
    // Belt and braces for a run by hand: nothing may find a bus, and a plaintext fallback would land here.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_RUNTIME_DIR");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());

    KeychainSecretBackend backend;
    const QList<QPair<const char *, std::function<QCoro::Task<>()>>> operations = {
        {"read", [&] { return readOnly(backend); }},
        {"write", [&] { return backend.write(QStringLiteral("k"), QStringLiteral("s3cr3t")); }},
        {"remove", [&] { return backend.remove(QStringLiteral("k")); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            finish(operation());
            ADD_FAILURE() << "the keychain reported success without a session bus";
        } catch (const StorageError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"k\""))) << e.what();
            EXPECT_FALSE(e.message().contains(QStringLiteral("s3cr3t"))) << e.what();
            std::cout << "[ reported ] " << e.what() << '\n';
        }
    }
    // No plaintext fallback: the secret is in no file under the home directory.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cr3t")) << file.fileName().toStdString();
    }
}
