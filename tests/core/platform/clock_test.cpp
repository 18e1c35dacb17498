/*
 * Tests both Clock implementations: ManualClock, whose time moves only through advance() and which
 * fires due timers in virtual time, and SystemClock, which runs timers on the Qt event loop. The
 * helpers parse ISO instants into UTC and format the clock's current time, so each log entry shows
 * the moment its callback saw.
 */
#include "core/platform/manual_clock.h"
#include "core/platform/system_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include <QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toTimeZone(QTimeZone::utc());
}

QString stamp(const Clock &clock)
{
    return clock.now().toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace

TEST(ManualClock, FiresDueTimersInTimeOrderWithTimeStandingAtEachDueMoment)
{
    ManualClock clock(at("2026-01-01T10:00:00.000Z"));
    QStringList log;
    // Within advance(600ms): a and b fire at 100 in start order, p at 250, c at 300, p again at
    // 500; the next tick at 750 is cancelled first.
    clock.singleShot(300ms, nullptr, [&] { log << "c@" + stamp(clock); });
    clock.singleShot(100ms, nullptr, [&] { log << "a@" + stamp(clock); });
    clock.singleShot(100ms, nullptr, [&] { log << "b@" + stamp(clock); }); // same moment: start order
    const auto periodic = clock.periodic(250ms, nullptr, [&] { log << "p@" + stamp(clock); });
    const auto cancelled = clock.singleShot(200ms, nullptr, [&] { log << "never"; });
    clock.cancel(cancelled);

    clock.advance(600ms);
    clock.cancel(periodic);
    clock.advance(1s);

    EXPECT_EQ(log, QStringList({"a@10:00:00.100", "b@10:00:00.100", "p@10:00:00.250", "c@10:00:00.300",
                                "p@10:00:00.500"}));
    // 10:00:00 plus 600 ms plus 1 s gives 10:00:01.600.
    EXPECT_EQ(stamp(clock), "10:00:01.600");
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ManualClock, TimersStartedByATimerFireInTheSameAdvanceWhenDue)
{
    ManualClock clock(at("2026-01-01T10:00:00.000Z"));
    QStringList log;
    clock.singleShot(100ms, nullptr, [&] {
        // Timers started at 100 ms fire in the same advance by due time: the 0 ms one at 100, then
        // the 50 ms one at 150.
        clock.singleShot(50ms, nullptr, [&] { log << "inner@" + stamp(clock); });
        clock.singleShot(0ms, nullptr, [&] { log << "now@" + stamp(clock); });
    });
    clock.advance(200ms);
    EXPECT_EQ(log, QStringList({"now@10:00:00.100", "inner@10:00:00.150"}));
}

TEST(ManualClock, ATimerWhoseContextDiedIsDropped)
{
    ManualClock clock(at("2026-01-01T10:00:00.000Z"));
    int calls = 0;
    auto context = std::make_unique<QObject>();
    // Ticks at 1 s and 2 s count two calls; once the context is destroyed the timer is removed and
    // never fires again.
    clock.periodic(1s, context.get(), [&] { ++calls; });
    clock.advance(2s);
    context.reset();
    clock.advance(5s);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ManualClock, SleepingCoroutinesResumeInVirtualTime)
{
    ManualClock clock(at("2026-01-01T10:00:00.000Z"));
    QStringList log;
    auto worker = [&]() -> QCoro::Task<> {
        for (int i = 0; i < 3; ++i) {
            // Wakes at 20 s and 40 s within the first 50 s; the third wake at 60 s needs the
            // further 10 s, after which the task is done.
            co_await clock.sleep(20s);
            log << stamp(clock);
        }
    };
    auto task = worker();
    clock.advance(50s);
    EXPECT_EQ(log, QStringList({"10:00:20.000", "10:00:40.000"}));
    clock.advance(10s);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(log.size(), 3);
}

TEST(SystemClock, RunsAndCancelsTimersOnTheEventLoop)
{
    SystemClock clock;
    int once = 0;
    int cancelled = 0;
    clock.singleShot(5ms, nullptr, [&] { ++once; });
    clock.cancel(clock.singleShot(5ms, nullptr, [&] { ++cancelled; }));
    int ticks = 0;
    // Declared before the assignment so the callback can cancel its own timer, by reference, after
    // the third tick.
    Clock::TimerId periodic = 0;
    periodic = clock.periodic(2ms, nullptr, [&] {
        if (++ticks == 3) {
            clock.cancel(periodic);
        }
    });

    QElapsedTimer guard;
    guard.start();
    while ((once == 0 || ticks < 3) && guard.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // One more processing pass gives any stray tick or the cancelled timer a chance to run before
    // the counts are checked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(ticks, 3);
}
