#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

/** The user's SMTP settings, kept as JSON text under "email_server_key" in the protected store. */
struct EmailServerModel {
    static constexpr auto storageKey = "email_server_key";

    QString server;
    int port = 0;
    QString username;
    QString password;
    bool ssl = false;
    QStringList recipients;

    [[nodiscard]] static EmailServerModel empty() { return {}; }
    /** Decodes the stored text; throws InvalidArgumentError when it is not a JSON object. */
    [[nodiscard]] static EmailServerModel fromLocalStorage(const QString &text);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toStorageText() const;

    bool operator==(const EmailServerModel &) const = default;
};
