#include "exporting_frequency.h"

#include "core/utils/date_formats.h"

namespace {
constexpr qint64 kDay = 24 * 60 * 60;
} // namespace

QString exportingFrequencyName(ExportingFrequency frequency)
{
    switch (frequency) {
    case ExportingFrequency::daily: return QStringLiteral("daily");
    case ExportingFrequency::weekly: return QStringLiteral("weekly");
    case ExportingFrequency::monthly: return QStringLiteral("monthly");
    case ExportingFrequency::annually: return QStringLiteral("annually");
    }
    return {};
}

std::optional<ExportingFrequency> exportingFrequencyFromName(const QString &name)
{
    for (ExportingFrequency f : {ExportingFrequency::daily, ExportingFrequency::weekly, ExportingFrequency::monthly,
                                 ExportingFrequency::annually}) {
        if (exportingFrequencyName(f) == name) {
            return f;
        }
    }
    return std::nullopt;
}

QString exportingFrequencyLabel(ExportingFrequency frequency)
{
    switch (frequency) {
    case ExportingFrequency::daily: return QStringLiteral("Diariamente");
    case ExportingFrequency::weekly: return QStringLiteral("Semanalmente");
    case ExportingFrequency::monthly: return QStringLiteral("Mensalmente");
    case ExportingFrequency::annually: return QStringLiteral("Anualmente");
    }
    return {};
}

namespace ExportingFrequencies {

QDateTime advance(const QDateTime &date, ExportingFrequency frequency)
{
    switch (frequency) {
    case ExportingFrequency::daily: return date.addSecs(kDay);
    case ExportingFrequency::weekly: return date.addSecs(7 * kDay);
    case ExportingFrequency::annually: return date.addSecs(365 * kDay);
    case ExportingFrequency::monthly: {
        const QDate d = date.date();
        const QDate nextMonth = QDate(d.year(), d.month(), 1).addMonths(1);
        QDateTime next = date;
        if (d.day() == d.daysInMonth()) {
            next.setDate(QDate(nextMonth.year(), nextMonth.month(), nextMonth.daysInMonth()));
        } else {
            next.setDate(nextMonth.addDays(d.day() - 1));
        }
        return next;
    }
    }
    return date;
}

namespace {

/**
 * `next` moved on by as many whole periods as keep it at or before `now`, in one step: a date long past (years
 * without the application, or a damaged setting thousands of years back) is not walked one period at a time.
 */
QDateTime skipWholePeriods(QDateTime next, ExportingFrequency frequency, const QDateTime &now)
{
    if (next > now) {
        return next;
    }
    qint64 period = kDay;
    switch (frequency) {
    case ExportingFrequency::daily: break;
    case ExportingFrequency::weekly: period = 7 * kDay; break;
    case ExportingFrequency::annually: period = 365 * kDay; break;
    case ExportingFrequency::monthly: {
        // Within a year of steps the day settles on one of 28 or less, or on the month's last day; from then on a
        // step is one calendar month, which can be counted.
        for (int i = 0; i < 12 && next <= now; ++i) {
            next = advance(next, frequency);
        }
        const QDate d = next.date();
        const bool lastDay = d.day() == d.daysInMonth();
        if (next > now || (!lastDay && d.day() > 28)) {
            return next;
        }
        const qint64 from = qint64(d.year()) * 12 + d.month() - 1;
        const qint64 to = qint64(now.date().year()) * 12 + now.date().month() - 1 - 1; // the month before now's
        if (to <= from) {
            return next;
        }
        const QDate month(int(to / 12), int(to % 12) + 1, 1);
        next.setDate(QDate(month.year(), month.month(), lastDay ? month.daysInMonth() : d.day()));
        return next;
    }
    }
    return next.addSecs(next.secsTo(now) / period * period);
}

} // namespace

QDateTime reschedule(const QDateTime &date, ExportingFrequency frequency, const QDateTime &now)
{
    // A date equal to now is the export being made right now, not the next one.
    QDateTime next = skipWholePeriods(advance(date, frequency), frequency, now);
    while (next <= now) {
        next = advance(next, frequency);
    }
    return next;
}

QList<FilterQuery> getFilters(ExportingFrequency frequency, const QDateTime &now)
{
    QDateTime start;
    switch (frequency) {
    case ExportingFrequency::daily: start = now.addSecs(-kDay); break;
    case ExportingFrequency::weekly: start = now.addSecs(-7 * kDay); break;
    case ExportingFrequency::monthly: start = now.addMonths(-1); break;
    case ExportingFrequency::annually: start = now.addMonths(-12); break;
    }
    // Texts, not date-times: compared as the stored "yyyy-MM-dd HH:mm:ss", a row at either bound is included.
    return {{QStringLiteral("created_at"), SqlOperator::lessThanOrEqual, DateFormats::rowTime(now)},
            {QStringLiteral("created_at"), SqlOperator::greaterThanOrEqual, DateFormats::rowTime(start)}};
}

} // namespace ExportingFrequencies
