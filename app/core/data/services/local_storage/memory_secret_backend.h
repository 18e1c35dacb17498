#pragma once

#include "secret_backend.h"

#include <QHash>

/** A protected store that forgets everything at exit: for tests, and for services' tests that need a store. */
class MemorySecretBackend : public SecretBackend
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString text) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    QHash<QString, QString> m_entries;
};
