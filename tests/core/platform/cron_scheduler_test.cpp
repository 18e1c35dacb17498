/*
 * Tests CronScheduler driven by a ManualClock in a named time zone: when jobs run, and how slow,
 * failing and cancelled jobs, a stalled clock and daylight-saving changes are handled. The harness
 * shares one clock with its scheduler and logs the clock's wall-clock time each time a recording
 * job starts. Each test advances virtual time and compares the logged start moments.
 */
#include "core/platform/cron_scheduler.h"
#include "core/platform/manual_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// setTimeZone keeps the parsed wall-clock fields and reinterprets them in the zone rather than
// converting the instant.
QDateTime local(const char *text, const QTimeZone &zone = QTimeZone("America/Sao_Paulo"))
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    t.setTimeZone(zone);
    return t;
}

struct Harness {
    // clock is declared before scheduler, so it is initialised first and can be handed to the
    // scheduler's constructor.
    explicit Harness(QDateTime start) : clock(std::make_shared<ManualClock>(std::move(start))), scheduler(clock) {}

    CronScheduler::JobId record(const char *schedule)
    {
        const auto when = CronSchedule::parse(QString::fromLatin1(schedule));
        EXPECT_TRUE(when.has_value()) << schedule;
        // The job captures this; the scheduler is a member of the same harness, so the job cannot
        // outlive the log it writes to.
        return scheduler.schedule(*when, [this]() -> QCoro::Task<> {
            runs << clock->now().toString(kFormat);
            co_return;
        });
    }

    std::shared_ptr<ManualClock> clock;
    CronScheduler scheduler;
    QStringList runs;
};

} // namespace

TEST(CronScheduler, RunsJobsAtTheirMatchingWallClockMoments)
{
    struct Case {
        const char *name;
        const char *schedule;
        const char *start;
        std::chrono::seconds span;
        QStringList runs;
    };
    // Runs fall on whole matching seconds, never at set-up: started at 08:00:00.400, the first run
    // is at 08:00:01.000.
    const Case cases[] = {
        {"every second", "*/1 - - - - -", "2026-03-10 08:00:00.400", 3s,
         {"2026-03-10 08:00:01.000", "2026-03-10 08:00:02.000", "2026-03-10 08:00:03.000"}},
        {"every 15 seconds", "*/15 - - - - -", "2026-03-10 07:59:59.300", 61s,
         {"2026-03-10 08:00:00.000", "2026-03-10 08:00:15.000", "2026-03-10 08:00:30.000", "2026-03-10 08:00:45.000",
          "2026-03-10 08:01:00.000"}},
        {"minutes */20 at second 0", "- */20 - - - -", "2026-03-10 07:59:30.000", 3600s,
         {"2026-03-10 08:00:00.000", "2026-03-10 08:20:00.000", "2026-03-10 08:40:00.000"}},
        {"set up within a matching minute waits for its second 0", "- */1 - - - -", "2026-03-10 08:00:30.000", 60s,
         {"2026-03-10 08:01:00.000"}},
        {"daily at 08:30", "- 30 8 - - -", "2026-03-10 08:00:00.000", 3 * 86400s,
         {"2026-03-10 08:30:00.000", "2026-03-11 08:30:00.000", "2026-03-12 08:30:00.000"}},
        {"day level: first tick after set-up, then first tick of each day", "- - - * - -", "2026-03-10 15:42:17.250",
         2 * 86400s + 3600s, {"2026-03-10 15:42:18.000", "2026-03-11 00:00:00.000", "2026-03-12 00:00:00.000"}},
        {"weekly on Mondays at 09:00", "- 0 9 - - 1", "2026-03-10 00:00:00.000", 14 * 86400s,
         {"2026-03-16 09:00:00.000", "2026-03-23 09:00:00.000"}},
        {"monthly on day 31 skips the months without one", "- 0 9 31 - -", "2026-02-01 00:00:00.000", 89 * 86400s,
         {"2026-03-31 09:00:00.000"}},
    };
    // Monthly case: 1 February plus 89 days (28 + 31 + 30) ends at 1 May, and only March has a
    // 31st in that span.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(local(c.start));
        h.record(c.schedule);
        h.clock->advance(c.span);
        EXPECT_EQ(h.runs, c.runs);
    }
}

TEST(CronScheduler, NeverReentersASlowJobAndRunsItOnceMoreForTicksMissedMeanwhile)
{
    Harness h(local("2026-03-10 08:00:00.000"));
    int running = 0;
    int mostAtOnce = 0;
    // Each run sleeps 2.5 s, so a run starts whenever the previous one ends with a tick missed
    // meanwhile: 01.000, then 03.500, 06.000 and 08.500.
    const auto slow = h.scheduler.schedule(*CronSchedule::parse("*/1 - - - - -"), [&]() -> QCoro::Task<> {
        h.runs << h.clock->now().toString(QStringLiteral("ss.zzz"));
        mostAtOnce = std::max(mostAtOnce, ++running);
        co_await h.clock->sleep(2500ms);
        --running;
    });
    h.clock->advance(9s);
    EXPECT_EQ(mostAtOnce, 1);
    // Ticks at 2 and 3 fall due during the first run: one more run when it ends, and so on.
    EXPECT_EQ(h.runs, QStringList({"01.000", "03.500", "06.000", "08.500"}));
    // Cancelling while a run is still sleeping; the following advance lets that run finish.
    h.scheduler.cancel(slow);
    h.clock->advance(3s); // let the last run end
    EXPECT_EQ(running, 0);
}

TEST(CronScheduler, CancelStopsAJobAndAnIdleSchedulerSetsNoTimer)
{
    Harness h(local("2026-03-10 08:00:00.000"));
    const auto every = h.record("*/1 - - - - -");
    const auto other = h.record("- */5 - - - -");
    // Only the every-second job runs; the minute job's next match is 08:05:00.
    h.clock->advance(3s);
    EXPECT_EQ(h.runs.size(), 3);

    h.scheduler.cancel(every);
    EXPECT_FALSE(h.scheduler.isScheduled(every));
    h.clock->advance(3s);
    EXPECT_EQ(h.runs.size(), 3);

    h.scheduler.cancel(other);
    h.scheduler.cancel(other); // unknown handles are ignored
    EXPECT_EQ(h.scheduler.jobCount(), 0u);
    // With no jobs left, the scheduler keeps no timer on the clock.
    EXPECT_EQ(h.clock->pendingTimers(), 0u);
}

TEST(CronScheduler, AFailingJobIsRunAgainAtItsNextTick)
{
    Harness h(local("2026-03-10 08:00:00.000"));
    int calls = 0;
    h.scheduler.schedule(*CronSchedule::parse("*/1 - - - - -"), [&]() -> QCoro::Task<> {
        ++calls;
        // The unreachable co_return makes the lambda a coroutine, so the exception ends that one
        // run and later ticks still call the job.
        throw std::runtime_error("boom");
        co_return;
    });
    h.clock->advance(3s);
    EXPECT_EQ(calls, 3);
}

TEST(CronScheduler, DoesNotCatchUpSecondsItMissed)
{
    Harness h(local("2026-03-10 08:00:00.000"));
    h.record("*/1 - - - - -");
    h.clock->advance(2s);
    // After the stall the clock stands at 08:00:12.200: the job runs once then instead of once for
    // each second from 3 to 12, and resumes at 08:00:13.000.
    h.clock->stall(10200ms); // suspended, or the loop was blocked: the ticker wakes late
    h.clock->advance(1s);
    EXPECT_EQ(h.runs, QStringList({"2026-03-10 08:00:01.000", "2026-03-10 08:00:02.000", "2026-03-10 08:00:12.200",
                                   "2026-03-10 08:00:13.000"}));
}

TEST(CronScheduler, DaylightSavingChangesNeitherRepeatNorStopJobs)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());

    // Autumn: 03:00 summer time becomes 02:00 winter time, so 02:00–02:59 happens twice.
    {
        Harness h(local("2026-10-25 01:00:00.000", berlin));
        h.record("- 30 2 - - -");
        int seconds = 0;
        h.scheduler.schedule(*CronSchedule::parse("*/1 - - - - -"), [&]() -> QCoro::Task<> {
            ++seconds;
            co_return;
        });
        // Three hours of elapsed time from 01:00 reach only 03:00 wall time because 02:00–02:59
        // repeats, yet 02:30 runs once.
        h.clock->advance(3h);
        EXPECT_EQ(h.runs, QStringList({"2026-10-25 02:30:00.000"}));
        // One run per elapsed second: 3 × 3600 = 10800.
        EXPECT_EQ(seconds, 3 * 3600); // the per-second poll keeps going through the repeated hour
    }
    // Spring: 02:00 becomes 03:00, so 02:30 never happens that day; the job is back the next day.
    {
        Harness h(local("2026-03-29 01:00:00.000", berlin));
        h.record("- 30 2 - - -");
        int seconds = 0;
        h.scheduler.schedule(*CronSchedule::parse("*/1 - - - - -"), [&]() -> QCoro::Task<> {
            ++seconds;
            co_return;
        });
        // Twenty-six elapsed hours from 01:00 reach 04:00 on the next day because of the skipped
        // hour, so 02:30 of 30 March is covered.
        h.clock->advance(26h);
        EXPECT_EQ(h.runs, QStringList({"2026-03-30 02:30:00.000"}));
        EXPECT_EQ(seconds, 26 * 3600);
    }
}
