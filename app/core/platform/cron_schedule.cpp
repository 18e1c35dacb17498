/*
 * Parses, matches and prints six-field cron schedules. CronField holds one field as any, a value
 * list or a step. CronSchedule::parse fills up to six optional fields, matches tests a local date
 * and time against them, and periodKey names the span in which matching ticks count as one run.
 */
#include "cron_schedule.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

CronField CronField::every(int n)
{
    // Only this path throws. parse checks n ≥ 1 itself before calling it, so a bad step in text
    // yields none rather than an exception.
    if (n < 1) {
        throw std::invalid_argument("CronField::every: step must be at least 1");
    }
    return CronField(Kind::step, {}, n);
}

std::optional<CronField> CronField::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("*")) {
        return any();
    }
    bool ok = false;
    if (t.startsWith(QLatin1String("*/"))) {
        const int n = t.mid(2).toInt(&ok);
        return ok && n >= 1 ? std::optional(every(n)) : std::nullopt;
    }
    std::vector<int> vs;
    // A single value is the one-element case of the list. Empty parts, as in "1,,2", fail toInt
    // and reject the field; ranges such as "1-5" and negative values are rejected too. Values are
    // not checked against the field's range, so "99" parses and simply never matches a minute.
    for (const QString &part : t.split(QLatin1Char(','))) {
        const int v = part.toInt(&ok);
        if (!ok || v < 0) {
            return std::nullopt;
        }
        vs.push_back(v);
    }
    return values(std::move(vs));
}

bool CronField::matches(int v) const
{
    switch (m_kind) {
    case Kind::any: return true;
    case Kind::step: return v % m_step == 0;
    case Kind::values: return std::find(m_values.begin(), m_values.end(), v) != m_values.end();
    }
    return false;
}

bool CronField::matchesWeekday(int isoWeekday) const
{
    return matches(isoWeekday) || (isoWeekday == 7 && m_kind == Kind::values && matches(0));
}

QString CronField::toString() const
{
    switch (m_kind) {
    case Kind::any: return QStringLiteral("*");
    case Kind::step: return QStringLiteral("*/%1").arg(m_step);
    case Kind::values: {
        QStringList parts;
        for (int v : m_values) {
            parts << QString::number(v);
        }
        return parts.join(QLatin1Char(','));
    }
    }
    return {};
}

std::optional<CronSchedule> CronSchedule::parse(const QString &text)
{
    // Only spaces separate fields, and repeated spaces are skipped; a tab is not a separator.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 6) {
        return std::nullopt;
    }
    CronSchedule s;
    // Pointers in the order of the text fields let one loop fill each optional.
    std::optional<CronField> *fields[] = {&s.seconds, &s.minutes, &s.hours, &s.daysOfMonth, &s.months, &s.weekdays};
    for (int i = 0; i < 6; ++i) {
        if (parts[i] == QLatin1String("-")) {
            continue;
        }
        *fields[i] = CronField::parse(parts[i]);
        if (!*fields[i]) {
            return std::nullopt;
        }
    }
    // Text of six "-" parses but leaves no field set, so it is rejected.
    if (s.isEmpty()) {
        return std::nullopt;
    }
    return s;
}

bool CronSchedule::isEmpty() const
{
    return !seconds && !minutes && !hours && !daysOfMonth && !months && !weekdays;
}

CronSchedule::Granularity CronSchedule::granularity() const
{
    // The first set field, checked from seconds upward, decides. A schedule with only a weekday
    // set is therefore day granularity.
    if (seconds) {
        return Granularity::second;
    }
    if (minutes) {
        return Granularity::minute;
    }
    if (hours) {
        return Granularity::hour;
    }
    return Granularity::day;
}

bool CronSchedule::matches(const QDate &date, const QTime &time) const
{
    const Granularity g = granularity();
    // Example: with only hours set to 8, granularity is hour; minutes and seconds are finer and
    // unset, so both must be 0, and only 08:00:00 matches. With only a weekday set, every time of
    // a matching day matches.
    const auto timeField = [g](const std::optional<CronField> &field, Granularity level, int v) {
        if (field) {
            return field->matches(v);
        }
        // An unset field finer than the finest set time field stands for its first value.
        return g == Granularity::day || static_cast<int>(level) >= static_cast<int>(g) || v == 0;
    };
    return timeField(seconds, Granularity::second, time.second())
        && timeField(minutes, Granularity::minute, time.minute())
        && timeField(hours, Granularity::hour, time.hour())
        && (!daysOfMonth || daysOfMonth->matches(date.day()))
        && (!months || months->matches(date.month()))
        && (!weekdays || weekdays->matchesWeekday(date.dayOfWeek()));
}

qint64 CronSchedule::periodKey(const QDate &date, const QTime &time) const
{
    const Granularity g = granularity();
    // Packs Julian day, hour, minute and second as mixed-radix digits and zeroes each part finer
    // than the granularity. At hour granularity, 08:15:30 and 08:59:59 on the same day both give
    // day*86400 + 8*3600.
    qint64 key = date.toJulianDay();
    key = key * 24 + (g <= Granularity::hour ? time.hour() : 0);
    key = key * 60 + (g <= Granularity::minute ? time.minute() : 0);
    key = key * 60 + (g <= Granularity::second ? time.second() : 0);
    return key;
}

QString CronSchedule::toString() const
{
    QStringList parts;
    // Unset fields print as "-", so the text of a parsed schedule parses back to the same fields.
    for (const auto *field : {&seconds, &minutes, &hours, &daysOfMonth, &months, &weekdays}) {
        parts << (*field ? (*field)->toString() : QStringLiteral("-"));
    }
    return parts.join(QLatin1Char(' '));
}
