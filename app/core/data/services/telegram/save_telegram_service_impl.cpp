/*
 * Saves the Telegram settings across two stores, first the switch and then the encoded bot list. A
 * failed write is reported as an empty result instead of an exception.
 */
#include "save_telegram_service_impl.h"

#include "decode_telegram_bots.h"
#include "telegram_keys.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

SaveTelegramServiceImpl::SaveTelegramServiceImpl(std::shared_ptr<LocalStorage> localStorage,
                                                 std::shared_ptr<LocalStorage> secureStorage)
    : m_local(std::move(localStorage)), m_secure(std::move(secureStorage))
{
}

QCoro::Task<std::optional<TelegramModel>> SaveTelegramServiceImpl::call(TelegramModel model)
{
    bool written = false;
    try {
        co_await m_local->set(QString::fromLatin1(TelegramKeys::enabled), model.isEnabled);
        // When this write fails, the switch written above stays changed, and the caller still gets
        // none.
        co_await m_secure->setList(QString::fromLatin1(TelegramKeys::botList), EncodeTelegramBots(model.bots));
        written = true;
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Telegram settings not saved:" << error.what();
    }
    if (!written) {
        co_return std::nullopt;
    }
    co_return model;
}
