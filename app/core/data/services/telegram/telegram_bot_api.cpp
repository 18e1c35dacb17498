/*
 * Implements the three Bot API calls over HttpService. Each sends a POST whose path is the token
 * followed by the method name, and request() refuses a malformed token before anything is sent.
 */
#include "telegram_bot_api.h"

#include "telegram_exception.h"

#include "core/data/services/http/http_errors.h"
#include "core/platform/log_categories.h"

#include <QRegularExpression>

namespace {

HttpRequestModel request(const QString &token, const char *method, std::optional<QJsonObject> data = std::nullopt)
{
    if (!TelegramBotApi::isWellFormedToken(token)) {
        throw InvalidTokenError();
    }
    // With token 123:abc and method /getMe the path is 123:abc/getMe.
    return {token + QLatin1String(method), std::move(data)};
}

} // namespace

bool TelegramBotApi::isWellFormedToken(const QString &token)
{
    // Anchored at both ends: digits, one colon, then letters, digits, underscore or hyphen; a
    // slash, a query or a second colon fails.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+:[A-Za-z0-9_-]+$"));
    return pattern.match(token).hasMatch();
}

QCoro::Task<TelegramBotModel> TelegramGetBotServiceImpl::call(QString token)
{
    const HttpResponseModel response = co_await m_http->post(request(token, "/getMe"));
    if (response.code != 200) {
        throw InvalidTokenError();
    }
    // The bot's fields come from the result member of the answer.
    co_return TelegramBotModel::fromJson(response.data.value(QLatin1String("result")).toObject());
}

QCoro::Task<ChatModel> TelegramGetChatServiceImpl::call(QString token, QString username)
{
    const HttpResponseModel response = co_await m_http->post(request(token, "/getUpdates"));
    if (response.code != 200) {
        throw InvalidTokenError();
    }
    const TelegramResponse updates = TelegramResponse::fromJson(response.data);
    // No pending update means the user has not started the bot yet.
    if (updates.result.isEmpty()) {
        throw ChatNotStartedError();
    }
    // Each missing member yields an undefined value, which the check below refuses.
    const QJsonValue id = updates.result.at(0).toObject().value(QLatin1String("message")).toObject()
                              .value(QLatin1String("chat")).toObject().value(QLatin1String("id"));
    // An update without a message (an edit, a callback) names no chat to write to; nor does an id that is not a
    // whole number of 64 bits, which would otherwise read as chat 0.
    const qint64 chatId = id.toInteger();
    if (!id.isDouble() || static_cast<double>(chatId) != id.toDouble()) {
        throw ChatNotStartedError();
    }
    co_return ChatModel{chatId, username};
}

QCoro::Task<> TelegramSendMessageServiceImpl::call(qint64 chatId, QString text, QString token)
{
    // Built outside the try, so an InvalidTokenError reaches the caller.
    HttpRequestModel message = request(token, "/sendMessage",
                                       QJsonObject{{QStringLiteral("chat_id"), chatId}, {QStringLiteral("text"), text}});
    // Only a non-JSON answer is swallowed; other HTTP failures still propagate.
    try {
        const HttpResponseModel response = co_await m_http->post(std::move(message));
        // A refused message is only logged; the call still completes normally.
        if (response.code != 200) {
            qCWarning(lcNotify) << "Telegram did not accept a message, HTTP status" << response.code;
        }
    } catch (const HttpDecodingError &) {
        qCWarning(lcNotify) << "Telegram answered a message with something that is not JSON";
    }
}
