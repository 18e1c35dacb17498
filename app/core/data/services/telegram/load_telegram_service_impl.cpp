/*
 * Gathers the Telegram screen's starting data: the switch from the plain store, the bot list from
 * the protected store and the alert selection under the Telegram keys.
 */
#include "load_telegram_service_impl.h"

#include "decode_telegram_bots.h"
#include "telegram_keys.h"

#include "core/data/services/alerts/alert_selection_services.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

LoadTelegramServiceImpl::LoadTelegramServiceImpl(std::shared_ptr<LocalStorage> localStorage,
                                                 std::shared_ptr<LocalStorage> secureStorage)
    : m_local(std::move(localStorage)), m_secure(std::move(secureStorage))
{
}

QCoro::Task<TelegramPageData> LoadTelegramServiceImpl::call()
{
    TelegramPageData data;
    try {
        const std::optional<bool> enabled = co_await m_local->get<bool>(QString::fromLatin1(TelegramKeys::enabled));
        const std::optional<QStringList> stored = co_await m_secure->getList(QString::fromLatin1(TelegramKeys::botList));
        // A switch never stored reads as off; a missing list leaves model.bots as
        // default-constructed.
        data.model.isEnabled = enabled.value_or(false);
        if (stored) {
            data.model.bots = DecodeTelegramBots(*stored);
        }
        LoadAlertSelectionService loadAlerts(m_local, AlertSelectionKeys::telegram());
        data.alerts = co_await loadAlerts.call();
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Telegram settings not loaded:" << error.what();
        // Any failure, even one after some fields were read, replaces all three parts with
        // defaults and sets the error text.
        data = {TelegramModel::empty(), AlertSelection::defaults(), QString::fromUtf8(loadError)};
    }
    co_return data;
}
