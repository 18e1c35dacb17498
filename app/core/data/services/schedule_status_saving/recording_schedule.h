#pragma once

#include "recording_interval.h"

#include "core/platform/cron_schedule.h"

#include <QDateTime>

/** The date arithmetic and the cron schedule of the status recording. */
namespace RecordingSchedule {

/**
 * `now` minus `n` units: days and weeks as elapsed hours (24 per day), months and years as calendar months with
 * the time of day kept and the day clamped to the target month (31 March minus one month is 28 or 29 February).
 * Invalid (nothing is old enough) for a negative `n` or one of more than a million years.
 */
[[nodiscard]] QDateTime limitDate(const QDateTime &now, qint64 n, RecordingInterval interval);

/**
 * When to save for a cadence of `seconds`: every multiple of it below a minute ("*\/P" seconds), at second 0 of
 * every (P / 60)th minute for whole minutes, otherwise both fields. InvalidArgumentError for a cadence below 1.
 */
[[nodiscard]] CronSchedule savingSchedule(qint64 seconds);

} // namespace RecordingSchedule
