// Cost of the scheduler's once-a-second tick, which runs all day: matching every job against the wall clock.
#include "core/platform/cron_scheduler.h"
#include "core/platform/manual_clock.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

using namespace std::chrono_literals;

static void BM_SchedulerTick(benchmark::State &state)
{
    auto clock = std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone("America/Sao_Paulo")));
    CronScheduler scheduler(clock);
    // Only the first job uses the every-second schedule and the rest share the daily one, so
    // higher arguments mostly add matching cost to each tick.
    const auto everySecond = *CronSchedule::parse("*/1 - - - - -");
    const auto daily = *CronSchedule::parse("- 30 8 - - -");
    long runs = 0;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler.schedule(i == 0 ? everySecond : daily, [&runs]() -> QCoro::Task<> {
            ++runs;
            co_return;
        });
    }
    for (auto _ : state) {
        // Each iteration moves the manual clock one second, the interval of the scheduler's tick,
        // so items processed counts ticks.
        clock->advance(1s);
    }
    // Keeps the job body's counter observable, so its runs are not optimised away.
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchedulerTick)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
