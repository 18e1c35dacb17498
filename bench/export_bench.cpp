// Exporting the status history at the sizes users reach: throughput and peak memory per format. Each export runs
// in a child process of this program, so that its peak resident memory is its own and not the largest of all the
// runs before it. Also the cost of one page deep into a large table, read by offset (the list loader) and by
// continuing after the last row (the export stream), and the recording tick that inserts a sample and purges the
// oldest one.
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/export_data/export_status_history_service.h"
#include "core/data/services/export_data/table_page_stream.h"
#include "core/data/services/schedule_status_saving/status_saving_transaction.h"
#include "core/data/services/sqlite/query_builders.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/status_history/load_status_history_service.h"

#include "status_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

const ExportType kTypes[] = {ExportType::csv, ExportType::xlsx, ExportType::pdf};

/** Child mode: one export of the whole table; prints milliseconds, peak resident KiB and file bytes. */
int exportChild(const QString &db, ExportType type, const QString &target)
{
    auto sqlite = std::make_shared<SQLiteService>(db);
    auto engine = std::make_shared<ExportDataServiceImpl>(nullptr);
    bool succeeded = false;
    QObject::connect(engine.get(), &ExportDataService::notified, [&](const ExportDataNotificationType &notice) {
        succeeded = succeeded || notice.status == ExportingStatus::success;
    });
    ExportStatusHistoryServiceImpl statusExport(sqlite, engine);
    QElapsedTimer timer;
    timer.start();
    QCoro::waitFor(statusExport.call(type, {}, target));
    const qint64 elapsed = timer.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld %lld\n", static_cast<long long>(elapsed), usage.ru_maxrss,
                static_cast<long long>(QFileInfo(target + QLatin1Char('.') + exportTypeName(type)).size()));
    return succeeded ? 0 : 1;
}

} // namespace

static void BM_Export(benchmark::State &state)
{
    const ExportType type = kTypes[state.range(0)];
    const qint64 rows = state.range(1);
    (void)benchDatabase(rows); // made here, outside the measured child
    QTemporaryDir out;
    state.SetLabel(exportTypeName(type).toStdString());
    double rowsPerSecond = 0;
    double peakMiB = 0;
    double fileMiB = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--export-child"), benchDatabasePath(rows), exportTypeName(type),
                     out.filePath(QStringLiteral("export"))});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the export failed");
            return;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        const double seconds = figures.value(0).toDouble() / 1000;
        state.SetIterationTime(seconds);
        rowsPerSecond = static_cast<double>(rows) / seconds;
        peakMiB = figures.value(1).toDouble() / 1024;
        fileMiB = figures.value(2).toDouble() / (1024 * 1024);
    }
    state.counters["rows_per_s"] = rowsPerSecond;
    state.counters["peak_rss_MiB"] = peakMiB;
    state.counters["file_MiB"] = fileMiB;
}

/** One page of 25 rows from row `range(1)` (newest first), through the list loader's offset. */
static void BM_PageByOffset(benchmark::State &state)
{
    LoadStatusHistoryServiceImpl load(benchDatabase(state.range(0)));
    const int page = static_cast<int>(state.range(1) / TablePageStream::kPageSize) + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(load.call({}, TablePageStream::kPageSize, page)));
    }
}

/** The same page, continuing after the last row of the page before, as the export stream reads it. */
static void BM_PageAfterLastRow(benchmark::State &state)
{
    const qint64 rows = state.range(0);
    auto db = benchDatabase(rows);
    // The row before the page is the one `range(1)` rows below the newest.
    const QString last = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(rows - state.range(1) + 1)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const TableExportQuery query{QStringLiteral("status_history"), QStringLiteral("created_at"),
                                 QStringLiteral("createdAt"), &StatusHistoryQueryBuilder::buildQuery,
                                 [](const QVariantMap &row) { return StatusModel::fromSQLite(row).toMap(); }};
    for (auto _ : state) {
        TablePageStream stream(db, query, {{QStringLiteral("created_at"), SqlOperator::lessThan, last}},
                               TablePageStream::kPageSize, 1);
        benchmark::DoNotOptimize(QCoro::waitFor(stream.next()));
    }
}

/**
 * One recording tick at a table of `range(0)` rows, as it runs in steady state: the new sample is inserted and the
 * oldest one, which has just left the retention period, is purged in the same transaction.
 */
static void BM_RecordingSave(benchmark::State &state)
{
    auto db = benchDatabase(state.range(0), "recording");
    StatusSavingTransactionImpl transaction(db);
    StatusModel sample;
    sample.inputVoltage = 127;
    sample.outputVoltage = 120;
    sample.frequency = 60;
    sample.batteryCharge = 100;
    sample.batteryVoltage = 13.6;
    sample.temperature = 30;
    auto oldest = db->run([](SqliteDatabase &d) {
        return d.scalar({QStringLiteral("SELECT MIN(created_at) FROM status_history"), {}}).toString();
    });
    QDateTime limit = QDateTime::fromString(QCoro::waitFor(oldest), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            QCoro::waitFor(transaction.call(sample, limit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
        limit = limit.addSecs(1);
    }
}

BENCHMARK(BM_Export)
    ->ArgsProduct({{0, 1, 2}, {10'000, 1'000'000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageByOffset)->Args({10'000, 5'000})->Args({1'000'000, 900'000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageAfterLastRow)->Args({10'000, 5'000})->Args({1'000'000, 900'000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingSave)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--export-child") == 0) {
        const std::optional<ExportType> type = exportTypeFromName(QString::fromLocal8Bit(argv[3]));
        return type ? exportChild(QString::fromLocal8Bit(argv[2]), *type, QString::fromLocal8Bit(argv[4])) : 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
