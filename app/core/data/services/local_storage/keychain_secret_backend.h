#pragma once

#include "secret_backend.h"

/**
 * The platform keyring through QtKeychain: the Secret Service on Linux (gnome-keyring, KWallet), the Credential
 * Manager on Windows. Entries live under the service name and the settings key. There is deliberately no
 * plaintext fallback: without a keyring every operation fails with a StorageError that names the cause.
 */
class KeychainSecretBackend : public SecretBackend
{
public:
    explicit KeychainSecretBackend(QString service = QStringLiteral("voltara"));

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString text) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};
