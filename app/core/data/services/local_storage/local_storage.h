#pragma once

#include "i_storage_observer.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

/** The kind a setting is read as. */
enum class ValueKind { boolean, integer, real, text };

/**
 * A key-value settings store. Values are QVariants: bool, integers (read back as qint64), double, QString and
 * QStringList; an invalid QVariant means none. Every operation runs on the event thread; a failure of the
 * platform store is thrown as StorageError, a stored value of the wrong kind as StorageValueError.
 *
 * Observers are told synchronously after a completed `set` or `setList` (never after `remove`), in the order
 * they were added, if their keys contain the written key. An observer must stay alive until it is removed.
 */
class LocalStorage
{
public:
    virtual ~LocalStorage() = default;

    /** The setting as `kind`: bool, qint64, double or QString; an invalid QVariant when the key is absent. */
    [[nodiscard]] virtual QCoro::Task<QVariant> getValue(QString key, ValueKind kind) = 0;

    /** Typed read for bool, int, qint64, double and QString; none when the key is absent. */
    template <class T>
    [[nodiscard]] QCoro::Task<std::optional<T>> get(QString key);

    /**
     * Stores `value` (bool, an integer, double, QString or QStringList); none removes the key. With `notify`,
     * the observers of `key` are then told, also of a removal.
     */
    [[nodiscard]] virtual QCoro::Task<> set(QString key, QVariant value, bool notify = true) = 0;

    /** The list of texts under `key`, or none when the key is absent. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QStringList>> getList(QString key) = 0;

    /** Stores a list of texts (empty lists included) and tells the observers of `key`. */
    [[nodiscard]] virtual QCoro::Task<> setList(QString key, QStringList list) = 0;

    /** Removes the key; nobody is told. */
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;

    /** Appends `observer` to this store's list. Not allowed from within `onUpdate`. */
    void addObserver(IStorageObserver *observer);
    /** Removes the first occurrence of `observer`; unknown observers are ignored. Not allowed from `onUpdate`. */
    void removeObserver(IStorageObserver *observer);

protected:
    /**
     * Tells the interested observers of a completed write. A change of the list during the walk stops it with
     * ConcurrentModificationError. An observer that throws does not keep the later ones from hearing of the
     * write; its error is rethrown once all were told.
     */
    void notifyObservers(const QString &key, const QVariant &value);

private:
    [[noreturn]] static void throwOutOfRange(const QString &key, qint64 value);

    std::vector<IStorageObserver *> m_observers;
    quint64 m_revision = 0;
};

template <class T>
QCoro::Task<std::optional<T>> LocalStorage::get(QString key)
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, qint64>
                      || std::is_same_v<T, double> || std::is_same_v<T, QString>,
                  "settings are read as bool, int, qint64, double or QString");
    constexpr ValueKind kind = std::is_same_v<T, bool> ? ValueKind::boolean
        : std::is_same_v<T, double>                    ? ValueKind::real
        : std::is_same_v<T, QString>                   ? ValueKind::text
                                                       : ValueKind::integer;
    const QVariant value = co_await getValue(key, kind);
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    if constexpr (std::is_same_v<T, int>) {
        const qint64 wide = value.toLongLong();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            throwOutOfRange(key, wide);
        }
        co_return static_cast<int>(wide);
    } else {
        co_return value.value<T>();
    }
}
