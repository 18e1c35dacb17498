#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

/**
 * One running Voltara per data directory: the first process holds a lock file there for as long as it runs. A lock
 * left by a process that died is taken over.
 */
class SingleInstance
{
public:
    explicit SingleInstance(const QString &dataDirectory);

    /** Whether this process is the first one; if so it keeps the lock until destroyed. */
    [[nodiscard]] bool isFirst();

private:
    std::unique_ptr<QLockFile> m_lock;
};
