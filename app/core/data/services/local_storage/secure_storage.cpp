/*
 * Implements the protected store on a SecretBackend, keeping one text entry per key. Reads fetch
 * that text and convert it with StorageValues::parseProtected or listFromJson. Writes classify the
 * value with shapeOf, then store its scalar text or its JSON array text, or remove the entry when
 * the value is empty. Each public call checks the key first, so an empty key fails before the
 * backend is touched. set announces the value to observers only after the backend call has
 * completed.
 */
#include "secure_storage.h"

#include "keychain_secret_backend.h"
#include "storage_values.h"

#include "core/platform/log_categories.h"

// A function-local static, initialised once on first use, so every caller shares one store and one
// keyring backend.
std::shared_ptr<SecureStorage> SecureStorage::instance()
{
    static const std::shared_ptr<SecureStorage> store =
        std::make_shared<SecureStorage>(std::make_shared<KeychainSecretBackend>());
    return store;
}

SecureStorage::SecureStorage(std::shared_ptr<SecretBackend> backend) : m_backend(std::move(backend)) {}

QCoro::Task<QVariant> SecureStorage::getValue(QString key, ValueKind kind)
{
    StorageValues::checkKey(key);
    const std::optional<QString> text = co_await m_backend->read(key);
    if (!text) {
        // An absent entry reads as an invalid QVariant, whatever kind was asked for.
        co_return QVariant();
    }
    co_return StorageValues::parseProtected(*text, kind, key);
}

QCoro::Task<> SecureStorage::set(QString key, QVariant value, bool notify)
{
    StorageValues::checkKey(key);
    const StorageValues::Shape shape = StorageValues::shapeOf(value);
    // A null or invalid value deletes the entry instead of storing a text, so a later read returns
    // an invalid QVariant.
    if (shape == StorageValues::Shape::none) {
        co_await m_backend->remove(key);
    } else if (shape == StorageValues::Shape::list) {
        co_await m_backend->write(key, StorageValues::listToJson(value.toStringList()));
    } else {
        // normalized widens the value first, and scalarText cannot return none for a scalar shape:
        // int 5 is stored as "5", true as "true".
        co_await m_backend->write(key, *StorageValues::scalarText(StorageValues::normalized(value, shape)));
    }
    // Only the key is logged, never the value.
    qCDebug(lcDb).noquote() << "protected settings:" << (shape == StorageValues::Shape::none ? "removed" : "wrote")
                             << key;
    if (notify) {
        // Observers get the value as it was passed, not its normalized form.
        notifyObservers(key, value);
    }
}

QCoro::Task<std::optional<QStringList>> SecureStorage::getList(QString key)
{
    StorageValues::checkKey(key);
    const std::optional<QString> text = co_await m_backend->read(key);
    if (!text) {
        co_return std::nullopt;
    }
    co_return StorageValues::listFromJson(*text, key);
}

QCoro::Task<> SecureStorage::setList(QString key, QStringList list)
{
    // Goes through set with notify left on, so list writes reach observers too; an empty list is
    // stored as "[]", not removed.
    co_await set(std::move(key), QVariant(std::move(list)));
}

QCoro::Task<> SecureStorage::remove(QString key)
{
    StorageValues::checkKey(key);
    // Unlike set with an empty value, this does not notify observers.
    co_await m_backend->remove(key);
    qCDebug(lcDb).noquote() << "protected settings: removed" << key;
}
