/*
 * Registers a Telegram bot against the list kept in the protected store. The list is read and
 * checked, and Telegram confirms the token, the user name and the started chat. The list is then
 * read and checked again and rewritten with the new bot, and only then is the greeting sent.
 */
#include "create_telegram_bot_service_impl.h"

#include "decode_telegram_bots.h"
#include "telegram_exception.h"
#include "telegram_keys.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/platform/log_categories.h"

#include <algorithm>

namespace {

// The limit is tested first, so a full list refuses even a token already in it; a size equal to
// maxBots already refuses.
void checkRoomFor(const QList<BotModel> &bots, const QString &token)
{
    if (bots.size() >= TelegramKeys::maxBots) {
        throw BotLimitError();
    }
    if (std::any_of(bots.begin(), bots.end(), [&](const BotModel &bot) { return bot.token == token; })) {
        throw DuplicateBotError();
    }
}

} // namespace

CreateTelegramBotServiceImpl::CreateTelegramBotServiceImpl(std::shared_ptr<LocalStorage> secureStorage,
                                                           std::shared_ptr<TelegramGetBotServiceImpl> getBot,
                                                           std::shared_ptr<TelegramGetChatServiceImpl> getChat,
                                                           std::shared_ptr<TelegramSendMessageServiceImpl> sendMessage)
    : m_storage(std::move(secureStorage))
    , m_getBot(std::move(getBot))
    , m_getChat(std::move(getChat))
    , m_sendMessage(std::move(sendMessage))
{
}

QCoro::Task<QList<BotModel>> CreateTelegramBotServiceImpl::storedBots()
{
    // A list never stored counts as empty, so the first registration passes the checks.
    const std::optional<QStringList> stored = co_await m_storage->getList(QString::fromLatin1(TelegramKeys::botList));
    if (!stored) {
        co_return QList<BotModel>();
    }
    co_return DecodeTelegramBots(*stored);
}

QCoro::Task<BotModel> CreateTelegramBotServiceImpl::call(QString token, QString username)
{
    checkRoomFor(co_await storedBots(), token);

    const TelegramBotModel bot = co_await m_getBot->call(token);
    // The name must match exactly as Telegram returns it; no case folding.
    if (bot.username != username) {
        throw InvalidBotUsernameError();
    }
    const ChatModel chat = co_await m_getChat->call(token, username);
    const BotModel model{token, chat};

    // Read again: another registration may have finished while Telegram was answering.
    QList<BotModel> bots = co_await storedBots();
    checkRoomFor(bots, token);
    bots.append(model);
    // The whole list is written back, not just the new entry.
    co_await m_storage->setList(QString::fromLatin1(TelegramKeys::botList), EncodeTelegramBots(bots));

    try {
        // Runs after the write, so the bot stays stored even when the greeting fails.
        co_await m_sendMessage->call(chat.id, QString::fromLatin1(welcomeMessage), token);
    } catch (const std::exception &error) {
        // The bot is registered; a lost greeting is no reason to tell the user otherwise.
        qCWarning(lcNotify) << "Telegram welcome message not delivered:" << error.what();
    }
    co_return model;
}
