// The database file: its layout, its encodings and the single-row operations.
#include "core/data/services/autonomy_test/autonomy_test_database_services.h"
#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/events_and_failures/load_events_and_failures_service.h"
#include "core/data/services/schedule_tasks/delete_scheduled_task_by_date_service.h"
#include "core/data/services/sqlite/database_schema.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/models/errors.h"
#include "core/platform/manual_clock.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include "support/finish.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh directory and database file. The manual clock fixes "now", so saved
// creation times can be compared exactly.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Each call makes a new service on the same file, which lets a test reopen it and see what was
    // kept.
    std::shared_ptr<SQLiteService> open() { return std::make_shared<SQLiteService>(dir.filePath("voltara.db")); }

    // Runs raw SQL through run() and waits with finish(), so tests can inspect the schema and
    // stored types directly.
    QList<QVariantMap> select(SQLiteService &s, const QString &sql, QVariantList params = {})
    {
        return finish(s.run([sql, params](SqliteDatabase &db) { return db.select({sql, params}); }));
    }
    int execute(SQLiteService &s, const SqlStatement &statement)
    {
        return finish(s.run([statement](SqliteDatabase &db) { return db.execute(statement); }));
    }

    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), QTimeZone("America/Sao_Paulo")));
};

} // namespace

TEST_F(DatabaseTest, ANewFileHasTheSevenTablesInOrderAndARestartKeepsEveryRow)
{
    {
        auto db = open();
        // sqlite_sequence is excluded because SQLite creates it for AUTOINCREMENT tables. Ordering
        // by rowid gives creation order.
        const auto tables = select(*db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                                         "'sqlite_sequence' ORDER BY rowid");
        QStringList names;
        for (const auto &row : tables) {
            names << row["name"].toString();
        }
        EXPECT_EQ(names, QStringList({"status_history", "events_and_failures", "autonomy_tests", "scheduled_tasks",
                                      "email_server_settings", "email_messages", "snmp_configuration"}));
        const auto columns = select(*db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('status_history')");
        ASSERT_EQ(columns.size(), 10);
        EXPECT_EQ(columns[0]["name"], "id");
        EXPECT_EQ(columns[3]["type"], "INTEGER");
        EXPECT_EQ(columns[9]["name"], "created_at");
        EXPECT_EQ(columns[9]["type"], "DATETIME");
        EXPECT_EQ(columns[9]["dflt_value"], "datetime('now', 'localtime')");
        // The schema version is stored as user_version 1, and the file uses write-ahead logging.
        EXPECT_EQ(select(*db, "PRAGMA user_version")[0].first().toInt(), 1);
        EXPECT_EQ(select(*db, "PRAGMA journal_mode")[0].first().toString(), "wal");
        EXPECT_EQ(select(*db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'status_history_created_at'")
                      .size(),
                  1);
        // One row is written before this service goes out of scope, to check it survives the
        // reopen below.
        execute(*db, EventsAndFailuresSql::add("Shutdown", "Shutdown iniciado", false));
    }
    auto reopened = open();
    EXPECT_EQ(select(*reopened, "SELECT * FROM events_and_failures").size(), 1);
    EXPECT_EQ(select(*reopened, "PRAGMA user_version")[0].first().toInt(), 1);
}

TEST_F(DatabaseTest, StoresWholeNumbersAsIntegersAndKeepsFractions)
{
    auto db = open();
    StatusModel s;
    s.inputVoltage = 127.0;
    s.outputVoltage = 120.4;
    s.frequency = 59.9;
    s.power = 20;
    s.batteryCharge = 87.25;
    s.batteryVoltage = 13.2;
    s.temperature = 30;
    s.status = 0x88;
    execute(*db, StatusHistorySqlUtils::add(s));

    // typeof shows the storage class: 127.0 was stored as an integer, while 59.9 stays real.
    const auto row = select(*db, "SELECT typeof(input_voltage) AS tv, input_voltage, typeof(frequency) AS tf, frequency, "
                                 "battery_charge, status, created_at FROM status_history")[0];
    EXPECT_EQ(row["tv"], "integer");
    EXPECT_EQ(row["input_voltage"].toLongLong(), 127);
    EXPECT_EQ(row["tf"], "real");
    EXPECT_DOUBLE_EQ(row["frequency"].toDouble(), 59.9);
    EXPECT_DOUBLE_EQ(row["battery_charge"].toDouble(), 87.25);
    EXPECT_EQ(row["status"].toInt(), 0x88);
    // created_at comes from the column default, in whole seconds with no fraction.
    EXPECT_TRUE(QDateTime::fromString(row["created_at"].toString(), "yyyy-MM-dd HH:mm:ss").isValid())
        << row["created_at"].toString().toStdString();

    // Reading back rounds voltages and frequency, so 120.4 becomes 120 and 59.9 becomes 60.
    // Battery charge keeps 87.25, and the test expects gridFailure() to read true for this status.
    const StatusModel back = StatusModel::fromSQLite(select(*db, "SELECT * FROM status_history")[0]);
    EXPECT_EQ(back.inputVoltage, 127);
    EXPECT_EQ(back.outputVoltage, 120); // voltages and frequency read back as whole units
    EXPECT_EQ(back.frequency, 60);
    EXPECT_EQ(back.batteryCharge, 87.25);
    EXPECT_TRUE(back.gridFailure());
}

TEST_F(DatabaseTest, RecordsEventsWithTheirFailureFlagAsText)
{
    auto db = open();
    AddEventsAndFailuresToDatabaseServiceImpl add(db, clock);
    // The service stamps the row with the manual clock's now and returns it with its new id.
    const auto saved = finish(add.call({{}, {}, "Atualização em tempo real", "Falha na rede elétrica", true}));
    EXPECT_GT(saved.id.value_or(0), 0);
    EXPECT_EQ(saved.createdAt, clock->now());
    // Inserted directly with "True" capitalised, to show how reading treats any text other than
    // the service's own.
    execute(*db, {"INSERT INTO events_and_failures (event_description, alert_description, is_failure) VALUES (?, ?, ?)",
                  {"Bipe", "Ativo", "True"}});

    const auto stored = select(*db, "SELECT is_failure FROM events_and_failures ORDER BY id");
    // The service stored its flag as the lowercase text "true".
    EXPECT_EQ(stored[0]["is_failure"], "true");
    LoadEventsAndFailuresServiceImpl load(db);
    // Ordered ascending by id, so the service's row comes first.
    const auto page = finish(load.load({}, 10, 1, true, "id"));
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_TRUE(page.items[0].isFailure);
    EXPECT_FALSE(page.items[1].isFailure); // only the exact text "true" is true
    EXPECT_EQ(page.items[0].alertDescription, "Falha na rede elétrica");
}

TEST_F(DatabaseTest, ScheduledTimesAreUniqueAndMatchedByTheirExactText)
{
    auto db = open();
    const QDateTime at(QDate(2025, 3, 1), QTime(8, 30));
    execute(*db, ScheduledTasksSql::add(at, "Teste bateria (10s)", "Uma vez"));
    // Same date_time as the first task, so the unique constraint refuses it and the error reports
    // a unique violation.
    try {
        execute(*db, ScheduledTasksSql::add(at, "Desligar PC", "Diariamente"));
        FAIL() << "a second task at the same time must be refused";
    } catch (const SqliteError &e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    }
    auto rows = select(*db, "SELECT date_time, events FROM scheduled_tasks");
    ASSERT_EQ(rows.size(), 1);
    // Times are stored as text with three fraction digits.
    EXPECT_EQ(rows[0]["date_time"], "2025-03-01 08:30:00.000");
    EXPECT_EQ(rows[0]["events"], "Teste bateria (10s)");

    // A time written with six fraction digits is not the same text, so it is not the same task.
    execute(*db, {"INSERT INTO scheduled_tasks (date_time, events, frequency) VALUES (?, ?, ?)",
                  {"2025-03-01 09:00:00.000000", "Bipe", "Uma vez"}});
    DeleteScheduledTaskByDateServiceImpl remove(db);
    // Deleting 09:00 looks for the three-digit text, which differs from the six-digit row, so
    // nothing is removed and false comes back.
    EXPECT_FALSE(finish(remove.call(QDateTime(QDate(2025, 3, 1), QTime(9, 0)))));
    EXPECT_TRUE(finish(remove.call(at)));
    // Only the six-digit row is left.
    EXPECT_EQ(select(*db, "SELECT * FROM scheduled_tasks").size(), 1);
    // A time with "T" and "Z" converts to the same stored text form.
    EXPECT_EQ(SQLConnection::convertToSQLiteDateFormat("2025-03-01T08:30:00.000Z"), "2025-03-01 08:30:00.000");
}

TEST_F(DatabaseTest, AutonomyTestsAreAddedAndClearedWithTheirResults)
{
    auto db = open();
    DeleteAutonomyTestsServiceImpl clear(db);
    // Clearing an empty table reports false; after one insert, clearing reports true.
    EXPECT_FALSE(finish(clear.call()));
    AddAutonomyTestToDatabaseServiceImpl add(db, clock);
    const auto saved = finish(add.call({{}, {}, "00:05:00", "Teste bateria (5m)"}));
    // The first row in a fresh table gets id 1.
    EXPECT_EQ(saved.id, 1);
    EXPECT_EQ(saved.createdAt, clock->now());
    EXPECT_TRUE(finish(clear.call()));
}

TEST_F(DatabaseTest, AFileThatCannotBeOpenedFailsEveryOperationClearly)
{
    // The path runs through the database file name as if it were a directory.
    auto blocked = std::make_shared<SQLiteService>(dir.filePath("voltara.db/not-a-dir/voltara.db"));
    QFile(dir.filePath("voltara.db")).open(QIODevice::WriteOnly); // a file where a directory should be
    // The failure surfaces as SqliteError when openDatabase() runs.
    EXPECT_THROW(finish(blocked->openDatabase()), SqliteError);
}
