#include "recording_schedule.h"

#include "core/models/errors.h"

namespace RecordingSchedule {

QDateTime limitDate(const QDateTime &now, qint64 n, RecordingInterval interval)
{
    constexpr qint64 kDay = 24 * 60 * 60;
    // Stored settings may hold any whole number. Far beyond a million years the arithmetic overflows (Qt's month
    // arithmetic even wraps into the future), and such a retention reaches before every row anyway: nothing is old
    // enough to delete, which an invalid date-time (an empty row-time text) says.
    constexpr qint64 kMaxYears = 1'000'000;
    const qint64 unitsInMaxYears = interval == RecordingInterval::day    ? kMaxYears * 366
                                   : interval == RecordingInterval::week ? kMaxYears * 53
                                   : interval == RecordingInterval::month ? kMaxYears * 12
                                                                          : kMaxYears;
    if (n < 0 || n > unitsInMaxYears) {
        return QDateTime();
    }
    switch (interval) {
    case RecordingInterval::day: return now.addSecs(-n * kDay);
    case RecordingInterval::week: return now.addSecs(-n * 7 * kDay);
    case RecordingInterval::month: return now.addMonths(static_cast<int>(-n));
    case RecordingInterval::year: return now.addMonths(static_cast<int>(-12 * n));
    }
    return now;
}

CronSchedule savingSchedule(qint64 seconds)
{
    if (seconds < 1 || seconds > 24 * 60 * 60) {
        throw InvalidArgumentError(QStringLiteral("recordingToDatabasePeriod"),
                                   QStringLiteral("%1 seconds is not a recording cadence").arg(seconds));
    }
    CronSchedule s;
    if (seconds < 60) {
        s.seconds = CronField::every(static_cast<int>(seconds));
    } else if (seconds % 60 == 0) {
        s.minutes = CronField::every(static_cast<int>(seconds / 60));
    } else {
        s.seconds = CronField::every(static_cast<int>(seconds % 60));
        s.minutes = CronField::every(static_cast<int>(seconds / 60));
    }
    return s;
}

} // namespace RecordingSchedule
