#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

/** Where the protected store keeps its texts: the platform keyring, or memory in tests. */
class SecretBackend
{
public:
    virtual ~SecretBackend() = default;

    /** The text under `key`, or none when there is no such entry. Any other failure is a StorageError. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString text) = 0;
    /** Removes the entry; removing an absent entry is not an error. */
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;
};
