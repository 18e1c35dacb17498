#pragma once

#include "local_storage.h"
#include "secret_backend.h"

#include <memory>

/**
 * The protected store, for credentials and tokens. Every value is kept as text: "true"/"false", decimal
 * integers, reals in their shortest exact form, texts unchanged, lists as JSON array text. Reads convert back:
 * a boolean is true exactly when the lower-cased text is "true"; a text that is not a number read as a number,
 * or a list that is not a JSON array, fails the read. Values never reach the log, keys only.
 */
class SecureStorage : public LocalStorage
{
public:
    /** The process-wide store over the platform keyring. */
    [[nodiscard]] static std::shared_ptr<SecureStorage> instance();

    /** A store over `backend` (tests: MemorySecretBackend). */
    explicit SecureStorage(std::shared_ptr<SecretBackend> backend);

    [[nodiscard]] QCoro::Task<QVariant> getValue(QString key, ValueKind kind) override;
    [[nodiscard]] QCoro::Task<> set(QString key, QVariant value, bool notify = true) override;
    [[nodiscard]] QCoro::Task<std::optional<QStringList>> getList(QString key) override;
    [[nodiscard]] QCoro::Task<> setList(QString key, QStringList list) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    std::shared_ptr<SecretBackend> m_backend;
};
