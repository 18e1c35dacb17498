/*
 * Converts registered bots between the structs and their stored JSON objects, and reads Bot API
 * answers. Stored records are read leniently: a missing key gives 0 or an empty text. A getMe
 * answer that lacks an expected key, or has one of the wrong type, is rejected with
 * InvalidTokenError.
 */
#include "telegram_models.h"

#include "telegram_exception.h"

ChatModel ChatModel::fromJson(const QJsonObject &json)
{
    // toInteger(0) yields 0 when "id" is absent or is not a number.
    return {json.value(QLatin1String("id")).toInteger(0), json.value(QLatin1String("username")).toString()};
}

QJsonObject ChatModel::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("username"), username}};
}

BotModel BotModel::fromJson(const QJsonObject &json)
{
    return {json.value(QLatin1String("token")).toString(), ChatModel::fromJson(json.value(QLatin1String("chat")).toObject())};
}

QJsonObject BotModel::toJson() const
{
    return {{QStringLiteral("token"), token}, {QStringLiteral("chat"), chat.toJson()}};
}

TelegramBotModel TelegramBotModel::fromJson(const QJsonObject &json)
{
    const QJsonValue id = json.value(QLatin1String("id"));
    const QJsonValue firstName = json.value(QLatin1String("first_name"));
    const QJsonValue username = json.value(QLatin1String("username"));
    // Only username is kept; id and first_name are checked, not stored.
    if (!id.isDouble() || !firstName.isString() || !username.isString()) {
        throw InvalidTokenError();
    }
    return {username.toString()};
}

TelegramResponse TelegramResponse::fromJson(const QJsonObject &json)
{
    return {json.value(QLatin1String("result")).toArray()};
}
