#pragma once

#include "telegram_bot_api.h"

#include <memory>

class LocalStorage;

/**
 * Registers one bot: checks the list limit and duplicates before any request, checks the token and the user name
 * with Telegram, takes the chat the user started, stores the bot and greets the user in that chat.
 */
class CreateTelegramBotServiceImpl
{
public:
    static constexpr auto welcomeMessage = "Seja Bem-vindo ao Bot Zorvantel";

    CreateTelegramBotServiceImpl(std::shared_ptr<LocalStorage> secureStorage,
                                 std::shared_ptr<TelegramGetBotServiceImpl> getBot,
                                 std::shared_ptr<TelegramGetChatServiceImpl> getChat,
                                 std::shared_ptr<TelegramSendMessageServiceImpl> sendMessage);

    [[nodiscard]] QCoro::Task<BotModel> call(QString token, QString username);

private:
    [[nodiscard]] QCoro::Task<QList<BotModel>> storedBots();

    std::shared_ptr<LocalStorage> m_storage;
    std::shared_ptr<TelegramGetBotServiceImpl> m_getBot;
    std::shared_ptr<TelegramGetChatServiceImpl> m_getChat;
    std::shared_ptr<TelegramSendMessageServiceImpl> m_sendMessage;
};
