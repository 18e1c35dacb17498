/*
 * Moves the four automatic-shutdown settings between a ShutdownEntity and local storage, one key
 * after another. Loading passes storage errors on to the caller. Saving writes a missing value as
 * an invalid QVariant, logs any failure and reports it as false.
 */
#include "shutdown_settings_storage.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

namespace {
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Maps a missing number to an invalid QVariant, which the store takes as removing the key.
QVariant valueOf(const std::optional<int> &v)
{
    return v ? QVariant(*v) : QVariant();
}
} // namespace

// There is no try block, so a storage error reaches the caller. A missing key stays none in the
// entity.
QCoro::Task<ShutdownEntity> LoadSettingsFromLocalStorage::call()
{
    ShutdownEntity entity;
    entity.isEnabled = co_await m_storage->get<bool>(key(ShutdownSettingsKeys::enabled));
    entity.pcAwakeTime = co_await m_storage->get<int>(key(ShutdownSettingsKeys::pcAwakeTime));
    entity.upsAwakeTime = co_await m_storage->get<int>(key(ShutdownSettingsKeys::upsAwakeTime));
    entity.showPopupTime = co_await m_storage->get<int>(key(ShutdownSettingsKeys::showPopupTime));
    co_return entity;
}

// The writes stop at the first failure, and the keys already written keep their new values.
QCoro::Task<bool> SaveSettingsToLocalStorage::call(ShutdownEntity settings)
{
    try {
        // The flag is mapped the same way as the numbers inline, because valueOf takes ints only.
        co_await m_storage->set(key(ShutdownSettingsKeys::enabled),
                                settings.isEnabled ? QVariant(*settings.isEnabled) : QVariant());
        co_await m_storage->set(key(ShutdownSettingsKeys::pcAwakeTime), valueOf(settings.pcAwakeTime));
        co_await m_storage->set(key(ShutdownSettingsKeys::upsAwakeTime), valueOf(settings.upsAwakeTime));
        co_await m_storage->set(key(ShutdownSettingsKeys::showPopupTime), valueOf(settings.showPopupTime));
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "shutdown settings not saved:" << e.what();
        co_return false;
    }
    co_return true;
}
