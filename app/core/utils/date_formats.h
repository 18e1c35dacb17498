#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/** The date-time texts of the database, the filters and the screens. All local wall-clock time. */
namespace DateFormats {

/** "yyyy-MM-dd HH:mm:ss": the `created_at` text written by the database. Fixed width, so text order is time order. */
[[nodiscard]] QString rowTime(const QDateTime &t);
/** Reads a `created_at` text (with or without a fraction) as local time; none when it does not read. */
[[nodiscard]] std::optional<QDateTime> parseRowTime(const QString &text);

/** "yyyy-MM-dd HH:mm:ss.zzz": the scheduled time of a task and the value of a date filter. */
[[nodiscard]] QString scheduledTime(const QDateTime &t);

/** "dd/MM/yyyy HH:mm:ss": how exports and tables show a date-time. */
[[nodiscard]] QString display(const QDateTime &t);

} // namespace DateFormats
