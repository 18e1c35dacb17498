/*
 * Converts the bot list between BotModel values and stored text, one compact JSON object per
 * entry, with order kept both ways.
 */
#include "decode_telegram_bots.h"

#include "core/models/errors.h"

#include <QJsonDocument>

QList<BotModel> DecodeTelegramBots(const QStringList &stored)
{
    QList<BotModel> bots;
    for (const QString &text : stored) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // One bad entry fails the whole list instead of being skipped, so a partial list is never
        // returned.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            throw InvalidArgumentError(QStringLiteral("telegram_bot_list"), QStringLiteral("an entry is not a JSON object"));
        }
        bots.append(BotModel::fromJson(document.object()));
    }
    return bots;
}

QStringList EncodeTelegramBots(const QList<BotModel> &bots)
{
    QStringList stored;
    for (const BotModel &bot : bots) {
        stored.append(QString::fromUtf8(QJsonDocument(bot.toJson()).toJson(QJsonDocument::Compact)));
    }
    return stored;
}
