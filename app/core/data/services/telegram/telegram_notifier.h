/*
 * Declares the Telegram notifier, which is an INotifier of type telegram and also a storage
 * observer of the bot-list key. bots() returns the current decoded list by reference, and that
 * list is replaced whole on the next successful update.
 */
#pragma once

#include "telegram_bot_api.h"

#include "core/data/services/local_storage/i_storage_observer.h"
#include "core/data/services/notifiers/i_notifier.h"

#include <QObject>

#include <memory>

class LocalStorage;

/** Sends each event as a text message through every registered bot, one after the other. */
class TelegramNotifier final : public QObject, public INotifier, public IStorageObserver
{
    Q_OBJECT

public:
    TelegramNotifier(std::shared_ptr<LocalStorage> secureStorage,
                     std::shared_ptr<TelegramSendMessageServiceImpl> sendMessage, QObject *parent = nullptr);
    ~TelegramNotifier() override;

    [[nodiscard]] NotificationType type() const override { return NotificationType::telegram; }
    [[nodiscard]] QCoro::Task<> send(Event event) override;
    void onUpdate(const QString &key, const QVariant &value) override;

    [[nodiscard]] const QList<BotModel> &bots() const { return m_botsTelegram; }

private:
    QCoro::Task<> load();
    void apply(const QStringList &stored);

    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<TelegramSendMessageServiceImpl> m_sendMessage;
    /* Empty until the first successful load or update; apply replaces it whole. */
    QList<BotModel> m_botsTelegram;
    /* Set by the first bot-list update so that a slower initial load does not overwrite it. */
    bool m_updated = false;
};
