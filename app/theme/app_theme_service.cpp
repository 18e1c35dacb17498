/*
 * Keeps the theme in local storage under kKey. load writes and returns kDark when nothing is
 * stored yet, and save overwrites the key.
 */
#include "app_theme_service.h"

#include "core/data/services/local_storage/local_storage.h"

QCoro::Task<QString> AppThemeService::load()
{
    auto read = m_storage->get<QString>(kKey);
    const std::optional<QString> stored = co_await read;
    if (stored) {
        co_return *stored;
    }
    auto write = m_storage->set(kKey, kDark);
    co_await write;
    co_return kDark;
}

QCoro::Task<> AppThemeService::save(QString theme)
{
    auto write = m_storage->set(kKey, theme);
    co_await write;
}
