#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/** The Sentrex settings as the settings screen edits them; the port is the peer's and never stored. */
struct SentrexModel {
    bool isEnabled = false;
    QString domain;
    int port = 80;
    QString accessKey;
    QString secretKey;
    QString trigger;
    QString source;
};

struct AuthorizationServiceParams {
    QString accessKey;
    QString signature;
    QString timestamp;
    [[nodiscard]] QJsonObject toJson() const;
};

struct UpdateTokenServiceParams {
    QString signature;
    QString timestamp;
    QString token;
    [[nodiscard]] QJsonObject toJson() const;
};

struct SentrexSendEventParams {
    QString eventId;
    qint64 eventTime = 0;
    QString eventSourceCode;
    QString eventSourceName;
    QString eventTypeCode;
    QString eventTypeName;
    QString remark;
    [[nodiscard]] QJsonObject toJson() const;
};

struct AuthorizationData {
    QString token;
    QString duration;
    [[nodiscard]] static AuthorizationData fromJson(const QJsonObject &json);
};

struct SentrexAuthorizationModel {
    int code = 0;
    QString desc;
    std::optional<AuthorizationData> data;
    [[nodiscard]] static SentrexAuthorizationModel fromJson(const QJsonObject &json);
};

struct SentrexShortResponseModel {
    int code = 0;
    QString desc;
    [[nodiscard]] static SentrexShortResponseModel fromJson(const QJsonObject &json);
};

/** A request signature: the time in milliseconds since the epoch and its HMAC-SHA256 under the secret key. */
struct SentrexSignature {
    QString timestamp;
    QString signature;
    [[nodiscard]] static SentrexSignature make(qint64 msecsSinceEpoch, const QString &secretKey);
};
