/*
 * Gives each alert channel the lowercase name the mediator writes in its log lines.
 */
#pragma once

#include <QString>

/** The alert channels. Never stored. */
enum class NotificationType { app, email, telegram, sentrex };

[[nodiscard]] inline QString notificationTypeName(NotificationType type)
{
    switch (type) {
    case NotificationType::app: return QStringLiteral("app");
    case NotificationType::email: return QStringLiteral("email");
    case NotificationType::telegram: return QStringLiteral("telegram");
    case NotificationType::sentrex: return QStringLiteral("sentrex");
    }
    /* Reached only for a value outside the four enumerators, and then gives an empty name. */
    return QString();
}
