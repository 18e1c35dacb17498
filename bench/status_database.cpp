/*
 * Opens the benchmarks' status-history SQLite files, one per name and row count, and creates and
 * fills any missing file with synthetic rows. Services are cached for the process, and existing
 * files are reused unchanged.
 */
#include "status_database.h"

#include <QDir>
#include <QFile>

#include <QCoroTask>

#include <map>

QString benchDatabasePath(qint64 rows, const char *name)
{
    return QStringLiteral(BENCH_DATA_DIR "/%1_%2.db").arg(QLatin1String(name)).arg(rows);
}

std::shared_ptr<SQLiteService> benchDatabase(qint64 rows, const char *name)
{
    // Cached by path for the lifetime of the process.
    static std::map<QString, std::shared_ptr<SQLiteService>> open;
    const QString path = benchDatabasePath(rows, name);
    if (auto it = open.find(path); it != open.end()) {
        return it->second;
    }
    QDir().mkpath(QStringLiteral(BENCH_DATA_DIR));
    const bool fresh = !QFile::exists(path);
    auto service = std::make_shared<SQLiteService>(path);
    if (fresh) {
        // One recursive statement in one transaction makes rows for x = 1 to rows, one per second
        // from 2025-01-01 00:00:01. x = 211 is the first row with status 128.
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
        // Blocks until the fill finishes, so callers never see a partly filled table.
        QCoro::waitFor(fill);
    }
    open.emplace(path, service);
    return service;
}
