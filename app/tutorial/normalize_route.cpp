/*
 * Reduces a route to its tutorial key by keeping the last segment that is not all digits. For
 * example, "/devices/12/" becomes "devices", and "/" or "/12" becomes "home".
 */
#include "normalize_route.h"

#include <QRegularExpression>
#include <QStringList>

QString NormalizeRoute::normalize(const QString &route)
{
    QString path = route;
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    if (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    QString key;
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!digitsOnly.match(segment).hasMatch()) {
            key = segment;
        }
    }
    return key.isEmpty() ? QStringLiteral("home") : key;
}
