#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

/** One field of a cron expression: unrestricted ("*"), values ("5", "0,20,40") or a step ("*\/15", every 15th). */
class CronField
{
public:
    static CronField any() { return CronField(Kind::any, {}, 0); }
    static CronField value(int v) { return CronField(Kind::values, {v}, 0); }
    static CronField values(std::vector<int> vs) { return CronField(Kind::values, std::move(vs), 0); }
    /** Every value divisible by `n` (n ≥ 1). */
    static CronField every(int n);

    /** Parses "*", "n", "a,b,c" or "*\/n"; none for anything else. */
    [[nodiscard]] static std::optional<CronField> parse(const QString &text);

    [[nodiscard]] bool matches(int v) const;
    /** As `matches` for an ISO weekday (1 Monday … 7 Sunday), where a listed 0 also means Sunday. */
    [[nodiscard]] bool matchesWeekday(int isoWeekday) const;
    [[nodiscard]] QString toString() const;

    bool operator==(const CronField &) const = default;

private:
    enum class Kind { any, values, step };
    CronField(Kind kind, std::vector<int> values, int step) : m_kind(kind), m_values(std::move(values)), m_step(step) {}

    Kind m_kind;
    std::vector<int> m_values;
    int m_step;
};

/**
 * When a job of the scheduler runs, matched against the local wall clock with second resolution.
 * Fields left unset are unrestricted, except that unset time fields finer than the finest set one count as 0
 * (no seconds field: second 0; only hours: minute 0, second 0). A job whose finest set field is a date field
 * (day of month, weekday, month) runs at the first tick of each matching day instead.
 * Weekdays are 1 (Monday) to 7 (Sunday); 0 is taken as Sunday too.
 */
struct CronSchedule {
    std::optional<CronField> seconds;
    std::optional<CronField> minutes;
    std::optional<CronField> hours;
    std::optional<CronField> daysOfMonth;
    std::optional<CronField> months;
    std::optional<CronField> weekdays;

    /** The coarsest span in which a job runs at most once, from its finest set field. */
    enum class Granularity { second, minute, hour, day };

    /** Parses "sec min hour day month weekday" where "-" leaves a field unset; none when malformed. */
    [[nodiscard]] static std::optional<CronSchedule> parse(const QString &text);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] Granularity granularity() const;
    /** Whether a tick at the local time `t` (whole second) may run the job. */
    [[nodiscard]] bool matches(const QDate &date, const QTime &time) const;
    /** Identifies the span of `granularity()` that holds `t`: two ticks with the same key run a job once. */
    [[nodiscard]] qint64 periodKey(const QDate &date, const QTime &time) const;
    [[nodiscard]] QString toString() const;
};
