#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

/** The chat in which the user started a bot, with the bot's user name as the user typed it. */
struct ChatModel {
    qint64 id = 0;
    QString username;

    [[nodiscard]] static ChatModel fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const ChatModel &) const = default;
};

/** One registered bot: its token (a secret) and its chat. */
struct BotModel {
    QString token;
    ChatModel chat;

    [[nodiscard]] static BotModel fromJson(const QJsonObject &json);
    [[nodiscard]] QJsonObject toJson() const;
    bool operator==(const BotModel &) const = default;
};

/** What getMe says about a bot. */
struct TelegramBotModel {
    QString username;

    /** Throws InvalidTokenError unless "id", "first_name" and "username" are there with their types. */
    [[nodiscard]] static TelegramBotModel fromJson(const QJsonObject &json);
};

/** The "result" list of a Bot API answer; empty when absent. */
struct TelegramResponse {
    QJsonArray result;

    [[nodiscard]] static TelegramResponse fromJson(const QJsonObject &json);
};

/** The channel's settings as the settings screen edits them. */
struct TelegramModel {
    bool isEnabled = false;
    QList<BotModel> bots;

    [[nodiscard]] static TelegramModel empty() { return {}; }
    [[nodiscard]] TelegramModel copyWith(std::optional<bool> enabled, std::optional<QList<BotModel>> newBots) const
    {
        return {enabled.value_or(isEnabled), newBots.value_or(bots)};
    }
    bool operator==(const TelegramModel &) const = default;
};
