#pragma once

#include "telegram_models.h"

#include "core/data/services/http/http_service.h"

#include <memory>

/**
 * The three Bot API calls. The token travels in the request path, so a token that is not of the Bot API's form is
 * refused before any request: it could otherwise point the request elsewhere on the server.
 */
namespace TelegramBotApi {
[[nodiscard]] bool isWellFormedToken(const QString &token);
}

/** getMe: the bot's identity; any status but 200 means the token is not valid. */
class TelegramGetBotServiceImpl
{
public:
    explicit TelegramGetBotServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<TelegramBotModel> call(QString token);

private:
    std::shared_ptr<HttpService> m_http;
};

/** getUpdates: the chat of the first pending message, which exists once the user has started the bot. */
class TelegramGetChatServiceImpl
{
public:
    explicit TelegramGetChatServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<ChatModel> call(QString token, QString username);

private:
    std::shared_ptr<HttpService> m_http;
};

/** sendMessage: the answer is not examined. */
class TelegramSendMessageServiceImpl
{
public:
    explicit TelegramSendMessageServiceImpl(std::shared_ptr<HttpService> http) : m_http(std::move(http)) {}
    [[nodiscard]] QCoro::Task<> call(qint64 chatId, QString text, QString token);

private:
    std::shared_ptr<HttpService> m_http;
};
