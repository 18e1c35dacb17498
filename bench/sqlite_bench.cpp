// The status history at the sizes users reach (one sample a second for weeks to months): the save transaction
// that runs at every recording tick, and the queries of the history screen.
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/data/services/status_history/load_status_history_service.h"

#include <QDir>
#include <QFile>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// One database per size, generated once and kept under the build directory: 10 M rows take a while to make.
std::shared_ptr<SQLiteService> database(qint64 rows)
{
    static std::map<qint64, std::shared_ptr<SQLiteService>> open;
    if (auto it = open.find(rows); it != open.end()) {
        return it->second;
    }
    QDir().mkpath(QStringLiteral(BENCH_DATA_DIR));
    const QString path = QStringLiteral(BENCH_DATA_DIR "/status_%1.db").arg(rows);
    const bool fresh = !QFile::exists(path);
    auto service = std::make_shared<SQLiteService>(path);
    if (fresh) {
        // One sample a second from 2025-01-01; about 1 % of the rows in some danger.
        auto fill = service->run([rows](SqliteDatabase &db) {
            db.transaction([&] {
                db.execute({QStringLiteral(
                                "WITH RECURSIVE seq(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM seq WHERE x < ?) "
                                "INSERT INTO status_history (input_voltage, output_voltage, power, frequency, "
                                "battery_charge, battery_voltage, temperature, status, created_at) "
                                "SELECT 120 + x % 9, 120, x % 97, 59 + x % 3, 100 - x % 80, 13.2, 30 + x % 66, "
                                "CASE WHEN x % 211 = 0 THEN 128 ELSE 0 END, "
                                "datetime('2025-01-01 00:00:00', '+' || x || ' seconds') FROM seq"),
                            {rows}});
            });
        });
        QCoro::waitFor(fill);
    }
    open.emplace(rows, service);
    return service;
}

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
    auto db = database(state.range(0));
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
    LoadStatusHistoryServiceImpl load(database(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(load.call({}, 20, 1)));
    }
}

static void BM_FilteredPage(benchmark::State &state)
{
    LoadStatusHistoryServiceImpl load(database(state.range(0)));
    const auto filters = dayOfDanger(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(load.call(filters, 20, 1)));
    }
}

static void BM_TotalCount(benchmark::State &state)
{
    auto db = database(state.range(0));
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
