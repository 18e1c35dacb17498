/*
 * Reads, writes and removes secrets in the platform keyring through QtKeychain jobs. Each
 * operation creates its own job, and run sets it up with the key, starts it and awaits its
 * finished signal. The operation then checks the job's error. A missing entry means none on read
 * and success on remove; any other error becomes a StorageError built by fail.
 */
#include "keychain_secret_backend.h"

#include "storage_errors.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>

#include <memory>

namespace {

QString causeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no keyring service is available");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("the user denied access to the keyring");
    case QKeychain::AccessDenied:
        return QStringLiteral("access to the keyring was denied");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("the keyring could not delete the entry");
    case QKeychain::NotImplemented:
        return QStringLiteral("the keyring does not support this operation");
    default:
        return QStringLiteral("the keyring service could not be used");
    }
}

/** Runs a job to its end. The job is ours (no auto-delete) so that its result can be read after `finished`. */
template <class Job>
QCoro::Task<> run(Job &job, QString key)
{
    // With auto-delete on, the job would delete itself after finished, before error() and
    // textData() are read. Instead, the unique_ptr in each caller frees it.
    job.setAutoDelete(false);
    // With the fallback off, a missing keyring makes the job fail instead of storing the secret
    // elsewhere.
    job.setInsecureFallback(false);
    job.setKey(key);
    // Listen before starting; the job reports through a queued signal.
    auto finished = qCoro(static_cast<QKeychain::Job *>(&job), &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
}

[[noreturn]] void fail(const char *operation, const QString &key, const QKeychain::Job &job)
{
    // The message pairs causeOf's fixed explanation with the library's own errorString. For
    // example, a read without a keyring service gives "Cannot read the protected setting "k": no
    // keyring service is available (…)".
    throw StorageError(QStringLiteral("Cannot %1 the protected setting \"%2\": %3 (%4)")
                           .arg(QString::fromLatin1(operation), key, causeOf(job.error()), job.errorString()));
}

} // namespace

KeychainSecretBackend::KeychainSecretBackend(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretBackend::read(QString key)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    co_await run(*job, key);
    // EntryNotFound means the key is simply absent, not that the read failed.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        fail("read", key, *job);
    }
    co_return job->textData();
}

QCoro::Task<> KeychainSecretBackend::write(QString key, QString text)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setTextData(text);
    co_await run(*job, key);
    if (job->error() != QKeychain::NoError) {
        fail("save", key, *job);
    }
}

QCoro::Task<> KeychainSecretBackend::remove(QString key)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    co_await run(*job, key);
    // Removing an absent key succeeds, so remove can safely be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        fail("remove", key, *job);
    }
}
