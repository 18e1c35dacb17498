/*
 * Keeps secret texts in a hash owned by each instance: reads of absent keys give none, writes
 * overwrite, and removing an absent key does nothing.
 */
#include "memory_secret_backend.h"

QCoro::Task<std::optional<QString>> MemorySecretBackend::read(QString key)
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend()) {
        co_return std::nullopt;
    }
    co_return *it;
}

QCoro::Task<> MemorySecretBackend::write(QString key, QString text)
{
    m_entries.insert(key, text);
    co_return;
}

QCoro::Task<> MemorySecretBackend::remove(QString key)
{
    m_entries.remove(key);
    co_return;
}
