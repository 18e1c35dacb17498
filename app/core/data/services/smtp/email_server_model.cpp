/*
 * Converts the user's SMTP settings between the model and the compact JSON text kept in the store.
 * Decoding rejects only text that is not a JSON object. Missing or mistyped fields fall back to
 * empty, 0 or false.
 */
#include "email_server_model.h"

#include "core/models/errors.h"

#include <QJsonArray>
#include <QJsonDocument>

EmailServerModel EmailServerModel::fromLocalStorage(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Both a parse error and valid JSON that is not an object, such as an array, are rejected.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw InvalidArgumentError(QString::fromLatin1(storageKey), QStringLiteral("not a JSON object"));
    }
    const QJsonObject object = document.object();
    EmailServerModel model;
    model.server = object.value(QLatin1String("server")).toString();
    // A port stored as a string, for example "587", is not a number and becomes 0.
    model.port = object.value(QLatin1String("port")).toInt();
    model.username = object.value(QLatin1String("username")).toString();
    model.password = object.value(QLatin1String("password")).toString();
    model.ssl = object.value(QLatin1String("ssl")).toBool();
    const QJsonArray recipients = object.value(QLatin1String("recipients")).toArray();
    for (const QJsonValue &recipient : recipients) {
        // An entry that is not a string is appended as an empty string, not skipped.
        model.recipients.append(recipient.toString());
    }
    return model;
}

QJsonObject EmailServerModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("server"), server},
        {QStringLiteral("port"), port},
        {QStringLiteral("username"), username},
        {QStringLiteral("password"), password},
        {QStringLiteral("ssl"), ssl},
        {QStringLiteral("recipients"), QJsonArray::fromStringList(recipients)},
    };
}

QString EmailServerModel::toStorageText() const
{
    // The compact JSON text that fromLocalStorage reads back into an equal model.
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}
