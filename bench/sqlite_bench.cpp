// The status history at the sizes users reach (one sample a second for weeks to months): the save transaction
// that runs at every recording tick, and the queries of the history screen.
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/data/services/status_history/load_status_history_service.h"

#include "status_database.h"

#include <QDir>
#include <QFile>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

QList<FilterQuery> dayOfDanger(qint64 rows)
{
    // The last full day of the table, "danger" rows only.
    const QDateTime end = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(rows);
    return {{QStringLiteral("created_at"), SqlOperator::greaterThanOrEqual, end.addDays(-1)},
            {QStringLiteral("created_at"), SqlOperator::lessThanOrEqual, end},
            {QStringLiteral("state"), SqlOperator::equal, QStringLiteral("danger")}};
}

} // namespace

static void BM_SaveTransaction(benchmark::State &state)
{
    auto db = benchDatabase(state.range(0));
    StatusModel sample;
    sample.inputVoltage = 127;
    sample.outputVoltage = 120;
    sample.frequency = 60;
    sample.batteryCharge = 100;
    sample.batteryVoltage = 13.6;
    sample.temperature = 30;
    const SqlStatement insert = StatusHistorySqlUtils::add(sample);
    // Retention keeps everything: the purge finds nothing to delete, as on almost every tick.
    const SqlStatement purge{QStringLiteral("DELETE FROM status_history WHERE created_at <= ?"),
                             {QStringLiteral("2024-12-31 00:00:00")}};
    for (auto _ : state) {
        auto save = db->run([insert, purge](SqliteDatabase &d) {
            d.transaction([&] {
                d.execute(insert);
                d.execute(purge);
            });
            return d.lastInsertRowId();
        });
        benchmark::DoNotOptimize(QCoro::waitFor(save));
    }
    // Keep the table at its size for the next runs.
    auto trim = db->run([rows = qint64(state.range(0))](SqliteDatabase &d) {
        return d.execute({QStringLiteral("DELETE FROM status_history WHERE id > ?"), {rows}});
    });
    QCoro::waitFor(trim);
}

static void BM_FirstPage(benchmark::State &state)
{
    LoadStatusHistoryServiceImpl load(benchDatabase(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(load.call({}, 20, 1)));
    }
}

static void BM_FilteredPage(benchmark::State &state)
{
    LoadStatusHistoryServiceImpl load(benchDatabase(state.range(0)));
    const auto filters = dayOfDanger(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(load.call(filters, 20, 1)));
    }
}

static void BM_TotalCount(benchmark::State &state)
{
    auto db = benchDatabase(state.range(0));
    for (auto _ : state) {
        auto count = db->run([](SqliteDatabase &d) {
            return d.scalar({QStringLiteral("SELECT COUNT(*) FROM status_history"), {}}).toLongLong();
        });
        benchmark::DoNotOptimize(QCoro::waitFor(count));
    }
}

#define SIZES ->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_SaveTransaction) SIZES;
BENCHMARK(BM_FirstPage) SIZES;
BENCHMARK(BM_FilteredPage) SIZES;
BENCHMARK(BM_TotalCount) SIZES;
