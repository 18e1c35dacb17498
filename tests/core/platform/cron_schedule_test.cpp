#include "core/platform/cron_schedule.h"

#include <gtest/gtest.h>

TEST(CronSchedule, ParsesFieldsAndRejectsMalformedText)
{
    struct Case {
        const char *text;
        const char *normalised; // nullptr: rejected
    };
    const Case cases[] = {
        {"*/1 - - - - -", "*/1 - - - - -"},
        {"0 0,20,40 - - - -", "0 0,20,40 - - - -"},
        {"- 30 8 - - -", "- 30 8 - - -"},
        {"- - - * - -", "- - - * - -"},
        {"- 0 9 - - 1", "- 0 9 - - 1"},
        {"- - - - - -", nullptr},
        {"*/0 - - - - -", nullptr},
        {"x - - - - -", nullptr},
        {"1 2 3", nullptr},
        {"-1 - - - - -", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto schedule = CronSchedule::parse(QString::fromLatin1(c.text));
        if (c.normalised) {
            ASSERT_TRUE(schedule.has_value());
            EXPECT_EQ(schedule->toString(), QString::fromLatin1(c.normalised));
        } else {
            EXPECT_FALSE(schedule.has_value());
        }
    }
}

TEST(CronSchedule, MatchesWallClockWithUnsetFinerFieldsAtTheirFirstValue)
{
    struct Case {
        const char *schedule;
        const char *moment; // local "yyyy-MM-dd HH:mm:ss"
        bool matches;
    };
    // A second step of 15 matches seconds 0, 15, 30 and 45, so 08:00:45 matches and 08:00:44 does
    // not.
    const Case cases[] = {
        {"*/15 - - - - -", "2026-03-10 08:00:45", true},
        {"*/15 - - - - -", "2026-03-10 08:00:44", false},
        {"- */20 - - - -", "2026-03-10 08:40:00", true},
        {"- */20 - - - -", "2026-03-10 08:40:01", false}, // no seconds field: second 0 only
        {"- 30 8 - - -", "2026-03-10 08:30:00", true},
        {"- - 8 - - -", "2026-03-10 08:00:00", true},
        {"- - 8 - - -", "2026-03-10 08:01:00", false}, // only hours: minute 0, second 0
        {"- - - * - -", "2026-03-10 15:42:17", true},  // day level: any tick of the day
        {"- 0 9 - - 2", "2026-03-10 09:00:00", true},  // 10 March 2026 is a Tuesday
        {"- 0 9 - - 3", "2026-03-10 09:00:00", false},
        {"- 0 9 - - 0", "2026-03-15 09:00:00", true},  // 0 is Sunday as well as 7
        {"- 0 9 - - */2", "2026-03-15 09:00:00", false},
        {"- 0 9 31 - -", "2026-03-31 09:00:00", true},
        {"- 0 9 15 3 -", "2026-04-15 09:00:00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.schedule) + " at " + c.moment);
        const auto schedule = CronSchedule::parse(QString::fromLatin1(c.schedule));
        ASSERT_TRUE(schedule.has_value());
        // The moment is parsed as local time, and only its date and time of day are passed to
        // matches().
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(c.moment), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(schedule->matches(t.date(), t.time()), c.matches);
    }
}
