#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/** What the SMTP client needs to reach one server. Never logged: it holds the password. */
struct SmtpServer {
    QString host;
    int port = 0;
    /** TLS from the first byte; otherwise STARTTLS is required before anything else is said. */
    bool ssl = false;
    QString username;
    QString password;
    /** A CA bundle trusted instead of the system's (tests against a local server); none: the system's. */
    std::optional<QString> caFile;
};

/** One message to send: HTML with an optional plain-text alternative. */
struct EmailMessage {
    QString fromAddress;
    QString fromName;
    QStringList recipients;
    QString subject;
    std::optional<QString> text;
    QString html;
};
