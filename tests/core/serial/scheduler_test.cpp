/*
 * Drives the scheduler on a manual clock. Each job logs its start and end, sleeps 100 ms of clock
 * time and may throw, so the log shows jobs running one at a time in submission order and each
 * caller receiving its own reply or error. A second test fills the queue to check the limit on
 * waiting jobs.
 */
#include "core/data/services/serial/scheduler.h"
#include "core/platform/manual_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {

// Bundles the clock, the scheduler under test, a log of job starts and ends, and a count of jobs
// in progress.
struct Exchange {
    ManualClock clock{QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone::utc())};
    Scheduler scheduler;
    QStringList log;
    int running = 0;

    // The returned job captures this, so the Exchange must outlive every job it hands out.
    std::function<QCoro::Task<QString>()> job(QString name, bool fails = false)
    {
        return [this, name, fails]() -> QCoro::Task<QString> {
            log << "start " + name;
            // A second job starting before the first ended would make this 2.
            EXPECT_EQ(++running, 1) << "two jobs on the line at once";
            co_await clock.sleep(100ms);
            --running;
            log << "end " + name;
            if (fails) {
                throw IoError(QStringLiteral("Failed to write port"));
            }
            co_return "reply " + name;
        };
    }
};

} // namespace

TEST(Scheduler, RunsJobsOneAtATimeInOrderAndHandsEachCallerItsOwnOutcome)
{
    Exchange x;
    QStringList replies;
    auto caller = [&](QString name, bool fails) -> QCoro::Task<> {
        try {
            replies << co_await x.scheduler.call<QString>(x.job(name, fails));
        } catch (const IoError &e) {
            replies << name + " failed: " + e.message();
        }
    };
    auto a = caller("a", false);
    auto b = caller("b", true);
    auto c = caller("c", false);
    // a is already running, so only b and c wait.
    EXPECT_EQ(x.scheduler.waiting(), 2u);
    // One second of clock time covers the three 100 ms jobs.
    x.clock.advance(1s);

    EXPECT_EQ(x.log, QStringList({"start a", "end a", "start b", "end b", "start c", "end c"}));
    EXPECT_EQ(replies, QStringList({"reply a", "b failed: Failed to write port", "reply c"}));
    EXPECT_FALSE(x.scheduler.isRunning());
}

TEST(Scheduler, RefusesASixthWaitingJob)
{
    Exchange x;
    std::vector<Scheduler::Pending<QString>> pending;
    pending.push_back(x.scheduler.enqueue<QString>(x.job("running"))); // on the line, not counted
    for (int i = 0; i < 5; ++i) {
        pending.push_back(x.scheduler.enqueue<QString>(x.job(QString::number(i))));
    }
    try {
        (void)x.scheduler.enqueue<QString>(x.job("sixth"));
        FAIL() << "the sixth waiting job must be refused";
    } catch (const StateError &e) {
        EXPECT_EQ(e.message(), Scheduler::kQueueFullMessage);
    }
    // One second covers the six accepted jobs, 600 ms in all. Each job logs a start and an end, so
    // the log should hold 12 entries.
    x.clock.advance(1s);
    EXPECT_EQ(x.log.size(), 12); // the refused job never ran; the others all did
    EXPECT_FALSE(x.log.contains("start sixth"));
}
