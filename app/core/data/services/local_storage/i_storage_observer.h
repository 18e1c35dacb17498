#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

/**
 * A service that follows some settings keys of a store. The keys are fixed when the observer is made, so a store
 * can decide whom to tell without asking twice.
 */
class IStorageObserver
{
public:
    explicit IStorageObserver(QStringList keys) : m_keys(std::move(keys)) {}
    virtual ~IStorageObserver() = default;

    IStorageObserver(const IStorageObserver &) = delete;
    IStorageObserver &operator=(const IStorageObserver &) = delete;

    [[nodiscard]] const QStringList &keys() const { return m_keys; }

    /**
     * Called on the event thread right after `key` was written, with the value as it was passed to the store
     * (bool, qint64/int, double, QString, QStringList, or an invalid QVariant for none). It must not add or remove
     * observers; anything it needs to read from a store it reads asynchronously.
     */
    virtual void onUpdate(const QString &key, const QVariant &value) = 0;

private:
    QStringList m_keys;
};
