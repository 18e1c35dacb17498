/*
 * Formats and parses date-time texts with fixed Qt format patterns for rows, schedules and
 * display.
 */
#include "date_formats.h"

namespace DateFormats {

QString rowTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> parseRowTime(const QString &text)
{
    // The formats are tried in order and the first valid parse wins; a date-only text parses as
    // midnight.
    for (const auto *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                               "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd"}) {
        // left(23) is the length of "yyyy-MM-dd HH:mm:ss.zzz", so extra fraction digits or a
        // trailing suffix are cut off before matching.
        QDateTime t = QDateTime::fromString(text.left(23), QLatin1String(format));
        if (t.isValid()) {
            return t;
        }
    }
    return std::nullopt;
}

QString scheduledTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString display(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace DateFormats
