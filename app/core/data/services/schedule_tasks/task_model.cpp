/*
 * Converts scheduled tasks between the in-memory model and their stored list rows, and works out
 * when a task runs next and which cron fields its timer gets. eventsText writes the text that
 * fromRow parses back, so the two must keep the same "(<n>m)" form. fromRow throws on any text or
 * label it cannot match. nextExecution and cronScheduleFor depend only on a frequency and a date.
 */
#include "task_model.h"

#include "core/models/errors.h"

#include <QRegularExpression>

// Because none means keep, copyWith can set a date or an id but can never clear one.
TaskModel TaskModel::copyWith(std::optional<QDateTime> newDate, std::optional<qint64> newId) const
{
    TaskModel copy = *this;
    if (newDate)
        copy.date = newDate;
    if (newId)
        copy.id = newId;
    return copy;
}

QString TaskModel::eventsText(std::optional<int> minutesValue) const
{
    if (event == ScheduleEvent::minutesTest) {
        // The argument wins over the stored minutes, and with both none the text says 1; stored 10
        // with no argument gives "(10m)".
        const std::optional<int> m = minutesValue ? minutesValue : minutes;
        return QStringLiteral("Teste bateria (%1m)").arg(m.value_or(1));
    }
    return ScheduleEvents::description(event);
}

TaskModel TaskModel::fromRow(const ScheduledTaskListModel &row)
{
    TaskModel task;
    task.id = row.id;
    // An invalid stored date time becomes no date rather than an invalid value.
    task.date = row.dateTime.isValid() ? std::optional<QDateTime>(row.dateTime) : std::nullopt;
    // The minutes test is checked before the description lookup because its text changes with the
    // number and so equals no fixed description.
    if (row.events.contains(QStringLiteral("m)"))) {
        task.event = ScheduleEvent::minutesTest;
        static const QRegularExpression pattern(QStringLiteral("\\((\\d+)m\\)"));
        const QRegularExpressionMatch match = pattern.match(row.events);
        if (match.hasMatch())
            task.minutes = match.captured(1).toInt();
    } else {
        bool found = false;
        for (ScheduleEvent event : ScheduleEvents::all()) {
            if (ScheduleEvents::description(event) == row.events) {
                task.event = event;
                found = true;
                break;
            }
        }
        if (!found)
            throw InvalidArgumentError(QStringLiteral("events"), QStringLiteral("no action \"%1\"").arg(row.events));
    }
    const std::optional<ScheduleFrequency> frequency = ScheduleFrequencies::fromLabel(row.frequency);
    if (!frequency)
        throw InvalidArgumentError(QStringLiteral("frequency"), QStringLiteral("no frequency \"%1\"").arg(row.frequency));
    task.frequency = *frequency;
    return task;
}

namespace TaskSchedule {

QDateTime addMonth(const QDateTime &t)
{
    const QDate date = t.date();
    const QDate firstOfNext = QDate(date.year(), date.month(), 1).addMonths(1);
    QDate target;
    // For example, 30 April is the last day of its month and goes to 31 May, while 15 March takes
    // the other branch: 1 April plus 14 days gives 15 April.
    if (date.day() == date.daysInMonth())
        target = QDate(firstOfNext.year(), firstOfNext.month(), firstOfNext.daysInMonth());
    else
        target = firstOfNext.addDays(date.day() - 1); // rolls over when the month is shorter
    QDateTime moved = t;
    moved.setDate(target);
    return moved;
}

std::optional<QDateTime> nextExecution(const QDateTime &t, ScheduleFrequency frequency)
{
    switch (frequency) {
    // addSecs adds elapsed seconds, so daily means 24 hours and weekly means 7 × 24 hours, not
    // calendar days.
    case ScheduleFrequency::daily: return t.addSecs(86'400);
    case ScheduleFrequency::weekly: return t.addSecs(604'800);
    case ScheduleFrequency::monthly: return addMonth(t);
    default: return std::nullopt;
    }
}

std::optional<CronSchedule> cronScheduleFor(ScheduleFrequency frequency, const QDateTime &date)
{
    if (frequency == ScheduleFrequency::immediately)
        return std::nullopt;
    CronSchedule schedule;
    schedule.minutes = CronField::value(date.time().minute());
    schedule.hours = CronField::value(date.time().hour());
    // Daily and the other frequencies set only minute and hour. For example, 14:05 weekly on a
    // Wednesday gives minutes 5, hours 14 and weekdays 3, because Qt counts Monday as 1.
    switch (frequency) {
    case ScheduleFrequency::once:
        schedule.daysOfMonth = CronField::value(date.date().day());
        schedule.months = CronField::value(date.date().month());
        break;
    case ScheduleFrequency::weekly: schedule.weekdays = CronField::value(date.date().dayOfWeek()); break;
    case ScheduleFrequency::monthly: schedule.daysOfMonth = CronField::value(date.date().day()); break;
    default: break;
    }
    return schedule;
}

} // namespace TaskSchedule
