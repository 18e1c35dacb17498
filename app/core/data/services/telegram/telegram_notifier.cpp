/*
 * Keeps an in-memory copy of the bots held in protected storage and sends each event through them.
 * The constructor registers as an observer and then starts an asynchronous read. A storage update
 * that arrives before that read finishes wins, because load skips applying once m_updated is set.
 * send works on a snapshot of the list, so a change made during a send does not affect it.
 */
#include "telegram_notifier.h"

#include "decode_telegram_bots.h"
#include "telegram_keys.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <QPointer>

// IStorageObserver is given the bot-list key, the one key this notifier reacts to.
TelegramNotifier::TelegramNotifier(std::shared_ptr<LocalStorage> secureStorage,
                                   std::shared_ptr<TelegramSendMessageServiceImpl> sendMessage, QObject *parent)
    : QObject(parent)
    , IStorageObserver({QString::fromLatin1(TelegramKeys::botList)})
    , m_storage(std::move(secureStorage))
    , m_sendMessage(std::move(sendMessage))
{
    // Registering before load means an update written while the read is pending is still caught.
    m_storage->addObserver(this);
    load();
}

TelegramNotifier::~TelegramNotifier()
{
    // Removes the registration made in the constructor.
    m_storage->removeObserver(this);
}

QCoro::Task<> TelegramNotifier::load()
{
    // QPointer shows whether the notifier was destroyed while getList was suspended; if it was,
    // nothing is applied.
    QPointer<TelegramNotifier> self(this);
    std::optional<QStringList> stored;
    try {
        stored = co_await m_storage->getList(QString::fromLatin1(TelegramKeys::botList));
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Telegram bots could not be read:" << error.what();
    }
    // Skipped when onUpdate has already delivered a newer list, so the older read result cannot
    // overwrite it. A failed read leaves stored empty and the list unchanged.
    if (self && stored && !m_updated) {
        apply(*stored);
    }
}

// Any bot-list update sets m_updated, even one that fails to decode, so the pending initial read
// is ignored from then on.
void TelegramNotifier::onUpdate(const QString &key, const QVariant &value)
{
    if (key == QLatin1String(TelegramKeys::botList)) {
        m_updated = true;
        apply(value.toStringList());
    }
}

void TelegramNotifier::apply(const QStringList &stored)
{
    try {
        m_botsTelegram = DecodeTelegramBots(stored);
    } catch (const std::exception &error) {
        qCWarning(lcNotify) << "Stored Telegram bots are not readable:" << error.what();
    }
}

QCoro::Task<> TelegramNotifier::send(Event event)
{
    // A registration or deletion during the send counts from the next event on.
    const QList<BotModel> bots = m_botsTelegram;
    // With no bots the coroutine ends before any text is built.
    if (bots.isEmpty()) {
        co_return;
    }
    // Title and notification message go on two lines; the message has its "_" filled with the
    // event's value.
    const QString text = event.title() + QLatin1Char('\n') + event.notificationMessage();
    // Bots are awaited one at a time in list order, each message going to that bot's stored chat
    // id with its own token.
    for (const BotModel &bot : bots) {
        co_await m_sendMessage->call(bot.chat.id, text, bot.token);
    }
}
