#pragma once

#include "core/models/event.h"
#include "core/models/history_records.h"
#include "core/platform/cron_schedule.h"

#include <QDateTime>

#include <optional>

/** A scheduled task as the scheduler and the task screens handle it. */
struct TaskModel {
    std::optional<qint64> id;
    ScheduleEvent event = ScheduleEvent::quickTest;
    ScheduleFrequency frequency = ScheduleFrequency::once;
    std::optional<QDateTime> date;
    std::optional<int> minutes; // of a minutes test

    /** A copy with a new date and/or id; none keeps the old value. */
    [[nodiscard]] TaskModel copyWith(std::optional<QDateTime> newDate, std::optional<qint64> newId = {}) const;

    /** The stored events text; a minutes test takes `minutesValue`, else its own minutes. */
    [[nodiscard]] QString eventsText(std::optional<int> minutesValue = {}) const;

    /**
     * Reads a stored row back: a text with "m)" is a minutes test with the number of its first "(<digits>m)"
     * (none when it has none); otherwise the first action whose description is the text, so "Bipe" reads as
     * enableBeep. Throws InvalidArgumentError for a text or frequency label that matches nothing.
     */
    [[nodiscard]] static TaskModel fromRow(const ScheduledTaskListModel &row);

    bool operator==(const TaskModel &) const = default;
};

namespace TaskSchedule {

/** The next run after a run at `t`: a day or a week later, or the same day next month (see `addMonth`). None for
 *  the frequencies that do not repeat. Seconds and fraction of `t` are kept. */
[[nodiscard]] std::optional<QDateTime> nextExecution(const QDateTime &t, ScheduleFrequency frequency);

/** One month on: the last day of a month goes to the last day of the next; a day the next month lacks rolls over
 *  into the month after (30 January → 2 March, or 1 March in a leap year). */
[[nodiscard]] QDateTime addMonth(const QDateTime &t);

/** The cron fields of a task's timer: minute and hour, plus the weekday (weekly), the day (monthly) or the day and
 *  month (once). None for `immediately`, which never gets a timer. */
[[nodiscard]] std::optional<CronSchedule> cronScheduleFor(ScheduleFrequency frequency, const QDateTime &date);

} // namespace TaskSchedule
