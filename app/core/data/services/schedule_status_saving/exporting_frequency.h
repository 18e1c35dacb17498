#pragma once

#include "core/models/filter_query.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/** How often the automatic export runs. Stored by value name. */
enum class ExportingFrequency { daily, weekly, monthly, annually };

/** "daily", "weekly", "monthly" or "annually". */
[[nodiscard]] QString exportingFrequencyName(ExportingFrequency frequency);
[[nodiscard]] std::optional<ExportingFrequency> exportingFrequencyFromName(const QString &name);
/** "Diariamente", "Semanalmente", "Mensalmente" or "Anualmente". */
[[nodiscard]] QString exportingFrequencyLabel(ExportingFrequency frequency);

namespace ExportingFrequencies {

/**
 * `date` moved on by one period: a day or a week of elapsed time; a year as 365 days (across a 29 February that
 * lands one calendar day early); a month to the same day of the next month, from a month's last day to the next
 * month's last day, and a day the next month lacks carrying over into the month after (30 January → 2 March in a
 * common year). The time of day stays.
 */
[[nodiscard]] QDateTime advance(const QDateTime &date, ExportingFrequency frequency);

/** The next export date after `date`: the first of its periodic successors that lies after `now`. */
[[nodiscard]] QDateTime reschedule(const QDateTime &date, ExportingFrequency frequency, const QDateTime &now);

/**
 * The period an export made at `now` covers: "created_at" from now minus one period (a day, a week, a calendar
 * month, twelve calendar months) to now, both inclusive, as "yyyy-MM-dd HH:mm:ss" texts.
 */
[[nodiscard]] QList<FilterQuery> getFilters(ExportingFrequency frequency, const QDateTime &now);

} // namespace ExportingFrequencies
