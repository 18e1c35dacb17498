/*
 * Builds the JSON bodies of the requests and reads the answers back. The keys used in toJson and
 * fromJson are the field names sent over the wire. Reads fall back to Qt defaults, so a missing
 * code becomes 0 and a missing text becomes an empty string.
 */
#include "sentrex_models.h"

#include "core/data/services/local_storage/encryption_utils.h"

QJsonObject AuthorizationServiceParams::toJson() const
{
    return {{QStringLiteral("accessKey"), accessKey},
            {QStringLiteral("signature"), signature},
            {QStringLiteral("timestamp"), timestamp}};
}

QJsonObject UpdateTokenServiceParams::toJson() const
{
    return {{QStringLiteral("signature"), signature},
            {QStringLiteral("timestamp"), timestamp},
            {QStringLiteral("token"), token}};
}

QJsonObject SentrexSendEventParams::toJson() const
{
    return {{QStringLiteral("eventId"), eventId},
            {QStringLiteral("eventTime"), eventTime},
            {QStringLiteral("eventSourceCode"), eventSourceCode},
            {QStringLiteral("eventSourceName"), eventSourceName},
            {QStringLiteral("eventTypeCode"), eventTypeCode},
            {QStringLiteral("eventTypeName"), eventTypeName},
            {QStringLiteral("remark"), remark}};
}

AuthorizationData AuthorizationData::fromJson(const QJsonObject &json)
{
    return {json.value(QLatin1String("token")).toString(), json.value(QLatin1String("duration")).toString()};
}

SentrexAuthorizationModel SentrexAuthorizationModel::fromJson(const QJsonObject &json)
{
    SentrexAuthorizationModel model;
    // A missing code reads as 0, which never equals the success value 1000, so a malformed answer
    // counts as a failure.
    model.code = json.value(QLatin1String("code")).toInt();
    model.desc = json.value(QLatin1String("desc")).toString();
    const QJsonValue data = json.value(QLatin1String("data"));
    // Data is parsed only when it is an object; otherwise it stays none, which start() treats as a
    // failed success.
    if (data.isObject()) {
        model.data = AuthorizationData::fromJson(data.toObject());
    }
    return model;
}

SentrexShortResponseModel SentrexShortResponseModel::fromJson(const QJsonObject &json)
{
    return {json.value(QLatin1String("code")).toInt(), json.value(QLatin1String("desc")).toString()};
}

SentrexSignature SentrexSignature::make(qint64 msecsSinceEpoch, const QString &secretKey)
{
    // The same decimal millisecond text is signed with HMAC-SHA256 under the secret key and
    // returned as the timestamp, so the two request fields always agree.
    const QString timestamp = QString::number(msecsSinceEpoch);
    return {timestamp, EncryptionUtils::HMACSHA256(timestamp, secretKey)};
}
