#include "single_instance.h"

#include <QDir>

SingleInstance::SingleInstance(const QString &dataDirectory)
    : m_lock(std::make_unique<QLockFile>(QDir(dataDirectory).filePath(QStringLiteral("voltara.lock"))))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
}

bool SingleInstance::isFirst()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}
