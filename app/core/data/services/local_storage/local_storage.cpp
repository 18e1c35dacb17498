/*
 * Keeps the observer list shared by every store implementation and tells observers of completed
 * writes. m_revision counts every change to the list, which lets notifyObservers detect an
 * observer that adds or removes one during the walk. throwOutOfRange reports an integer setting
 * that is too wide for int.
 */
#include "local_storage.h"

#include "storage_errors.h"

#include <algorithm>
#include <exception>

void LocalStorage::addObserver(IStorageObserver *observer)
{
    if (observer == nullptr) {
        throw InvalidArgumentError(QStringLiteral("observer"), QStringLiteral("must not be null"));
    }
    m_observers.push_back(observer);
    // Duplicates are not rejected, so an observer added twice is told twice. Raising the revision
    // lets a running notification detect the change.
    ++m_revision;
}

void LocalStorage::removeObserver(IStorageObserver *observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end()) {
        m_observers.erase(it);
        // Removing an unknown observer leaves the revision unchanged, so it does not break a walk
        // in progress.
        ++m_revision;
    }
}

void LocalStorage::notifyObservers(const QString &key, const QVariant &value)
{
    // Walk a copy: an observer that breaks the rule must get an error, not a dangling iterator.
    const std::vector<IStorageObserver *> observers = m_observers;
    // Captured before the walk, so any difference after an onUpdate call means the list changed
    // during that call.
    const quint64 revision = m_revision;
    std::exception_ptr firstFailure;
    for (IStorageObserver *observer : observers) {
        if (!observer->keys().contains(key)) {
            continue;
        }
        try {
            observer->onUpdate(key, value);
        } catch (...) {
            // Only the first error is kept; any later ones are dropped.
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
        // This is checked after every call, whether or not it threw. If the list changed, this
        // error replaces any stored failure, and the remaining observers are not told.
        if (m_revision != revision) {
            throw ConcurrentModificationError(
                QStringLiteral("The observers of the settings store changed while the write of \"%1\" was being "
                               "announced")
                    .arg(key));
        }
    }
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
}

void LocalStorage::throwOutOfRange(const QString &key, qint64 value)
{
    throw StorageValueError(
        QStringLiteral("The setting \"%1\" holds %2, which does not fit in an int").arg(key).arg(value));
}
