// Filtered, ordered, paged lists over a real database file.
#include "core/data/services/autonomy_test/load_autonomy_test_service.h"
#include "core/data/services/events_and_failures/load_events_and_failures_service.h"
#include "core/data/services/schedule_tasks/load_scheduled_tasks_service.h"
#include "core/data/services/sqlite/query_builders.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/status_history/load_status_history_service.h"
#include "core/models/errors.h"

#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test writes rows with raw inserts into a fresh file and reads them back through the list
// services, so filters, ordering and paging are checked against known rows.
class ListQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs one parameterised statement through run() and waits for it with finish().
    void insert(const QString &sql, const QVariantList &params)
    {
        finish(db->run([sql, params](SqliteDatabase &d) { return d.execute({sql, params}); }));
    }

    /** A status row: input, frequency, temperature, power, battery charge, status bits, time. */
    void status(double input, double f, double t, int p, double b, int s, const QString &at)
    {
        // Output voltage and battery voltage are fixed at 120 and 13.2. The parameters follow the
        // column list, not the helper's argument order.
        insert("INSERT INTO status_history (input_voltage, output_voltage, power, frequency, battery_charge, "
               "battery_voltage, temperature, status, created_at) VALUES (?, 120, ?, ?, ?, 13.2, ?, ?, ?)",
               {input, p, f, b, t, s, at});
    }

    // Loads up to 100 rows of page 1, ascending by id, and keeps only their ids, so a case
    // compares which rows a filter kept.
    QList<qint64> statusIds(const QList<FilterQuery> &filters)
    {
        LoadStatusHistoryServiceImpl load(db);
        QList<qint64> ids;
        for (const StatusModel &m : finish(load.call(filters, 100, 1, true, "id")).items) {
            ids << *m.id;
        }
        return ids;
    }

    QTemporaryDir dir;
    std::shared_ptr<SQLiteService> db = std::make_shared<SQLiteService>(dir.filePath("voltara.db"));
};

// state and state_area are not columns of status_history. The status list reads them as a level
// and an area to check.
FilterQuery state(const char *value) { return {"state", SqlOperator::equal, QString::fromLatin1(value)}; }
FilterQuery area(const char *value) { return {"state_area", SqlOperator::equal, QString::fromLatin1(value)}; }

} // namespace

TEST_F(ListQueriesTest, PagesCountFromOneAndReportTheFilteredTotal)
{
    // 45 rows, one minute apart from 00 to 44. With a page size of 20 they give pages of 20, 20
    // and 5. Page 4 is past the end and comes back empty, yet still reports three pages and 45
    // rows.
    for (int i = 0; i < 45; ++i) {
        insert("INSERT INTO autonomy_tests (duration, test_performed, created_at) VALUES (?, ?, ?)",
               {"00:00:10", "Teste bateria (10s)", QString("2026-03-10 08:%1:00").arg(i, 2, 10, QChar('0'))});
    }
    LoadAutonomyTestServiceImpl load(db);
    struct Case {
        int page;
        qsizetype rows;
    };
    for (const Case c : {Case{1, 20}, Case{3, 5}, Case{4, 0}}) {
        SCOPED_TRACE(c.page);
        const auto result = finish(load.load({}, 20, c.page));
        EXPECT_EQ(result.items.size(), c.rows);
        EXPECT_EQ(result.page, c.page);
        EXPECT_EQ(result.totalPages, 3);
        EXPECT_EQ(result.totalCount, 45);
    }
    const auto newest = finish(load.load({}, 20, 1));
    EXPECT_EQ(newest.items.first().createdAt.toString("HH:mm"), "08:44"); // newest first by default

    // Another order keeps the filters and the page size.
    const QList<FilterQuery> since = {{"created_at", SqlOperator::greaterThanOrEqual, "2026-03-10 08:40:00.000"}};
    // Filter text "08:40:00.000" against stored "08:40:00": the prefixes are equal, so the shorter
    // text sorts first and that row is excluded. Rows 08:41 to 08:44 remain, 4 in all.
    const auto byId = finish(load.load(since, 3, 1, true, "id"));
    EXPECT_EQ(byId.totalCount, 4); // 08:40:00 is shorter text than the filter's, so it sorts before it
    ASSERT_EQ(byId.items.size(), 3);
    // Ascending by id, as asked.
    EXPECT_LT(*byId.items[0].id, *byId.items[1].id);
}

TEST_F(ListQueriesTest, StatusStatesCombinedAndPerArea)
{
    const QString at = "2026-03-10 08:00:00";
    status(127, 60, 30, 20, 90, 0, at);    // 1: all normal
    status(127, 60, 96, 20, 90, 0, at);    // 2: temperature danger
    status(0, 0, 30, 20, 10, 0x80, at);    // 3: grid failure, battery low, frequency 0
    status(127, 62, 80, 85, 40, 0x20, at); // 4: alerts everywhere
    status(127, 60, 30, 100, 90, 0, at);   // 5: overload danger

    struct Case {
        const char *name;
        QList<FilterQuery> filters;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {"none", {state("none")}, {1}},
        {"alert", {state("alert")}, {4}},
        {"danger", {state("danger")}, {2, 3, 5}},
        {"danger in temperature", {state("danger"), area("temperature")}, {2}},
        {"area given after the state", {area("batteryCharge"), state("danger")}, {3}},
        {"none in input voltage", {state("none"), area("inputVoltage")}, {1, 2, 3, 5}},
        {"alert in frequency", {state("alert"), area("frequency")}, {4}},
        {"danger in power with a plain filter", {state("danger"), area("power"), {"temperature", SqlOperator::lessThanOrEqual, 50}}, {5}},
    };
    // Filter order does not matter: the area may come before or after the state, and a plain
    // column filter combines with both. With an area given, row 2's temperature danger does not
    // keep it out of "none in input voltage".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statusIds(c.filters), c.ids);
    }
}

TEST_F(ListQueriesTest, DateFiltersCompareTheStoredTextWithMilliseconds)
{
    status(127, 60, 30, 20, 90, 0, "2026-03-10 07:59:59"); // 1
    status(127, 60, 30, 20, 90, 0, "2026-03-10 08:00:00"); // 2
    status(127, 60, 30, 20, 90, 0, "2026-03-10 08:00:01"); // 3
    const QDateTime eight(QDate(2026, 3, 10), QTime(8, 0));
    // The start bound's text has milliseconds, so the stored 08:00:00 sorts below it and drops
    // out, while 08:00:01 stays above it.
    EXPECT_EQ(statusIds({DateFilter::start(eight)}), QList<qint64>({3}));
    // By the same comparison, the end bound keeps 08:00:00 and excludes 08:00:01.
    EXPECT_EQ(statusIds({DateFilter::end(eight)}), QList<qint64>({1, 2}));
    // An hour-wide window ending at eight keeps rows 1 and 2.
    EXPECT_EQ(statusIds({DateFilter::start(eight.addSecs(-3600)), DateFilter::end(eight)}), QList<qint64>({1, 2}));
}

TEST_F(ListQueriesTest, EventFiltersForMinuteTestsAndStartingTexts)
{
    for (const auto &[event, alert] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Teste bateria (5m)", "Evento ok"},
             {"Teste bateria (10m)", "Evento ok"},
             {"Teste bateria (45m)", "Evento ok"},
             {"Teste bateria (10s)", "Evento ok"},
             {"Atualização em tempo real", "Falha na rede elétrica"},
             {"Shutdown", "Falha no evento"},
             {"Bipe", "Sem Falha detectada"}}) {
        insert("INSERT INTO events_and_failures (event_description, alert_description, is_failure) VALUES (?, ?, ?)",
               {event, alert, "false"});
    }
    LoadEventsAndFailuresServiceImpl load(db);
    const auto texts = [&](QList<FilterQuery> filters, bool alerts) {
        QStringList out;
        for (const auto &e : finish(load.load(filters, 50, 1, true, "id")).items) {
            out << (alerts ? e.alertDescription : e.eventDescription);
        }
        return out;
    };
    // The text "Teste bateria (minutos)" matches events with a minute duration (5m, 10m, 45m) but
    // not 10s.
    EXPECT_EQ(texts({{"event_description", SqlOperator::equal, "Teste bateria (minutos)"}}, false),
              QStringList({"Teste bateria (5m)", "Teste bateria (10m)", "Teste bateria (45m)"}));
    // like "Falha" keeps alerts that begin with Falha. "Sem Falha detectada" contains it but is
    // left out.
    EXPECT_EQ(texts({{"alert_description", SqlOperator::like, "Falha"}}, true),
              QStringList({"Falha na rede elétrica", "Falha no evento"}));
    EXPECT_EQ(texts({{"event_description", SqlOperator::equal, "Bipe"}}, false), QStringList({"Bipe"}));
}

TEST_F(ListQueriesTest, AutonomyAndTaskFiltersForMinuteTests)
{
    for (const char *test : {"Teste bateria (10s)", "Teste bateria (5m)", "Teste bateria (autonomia baixa)"}) {
        insert("INSERT INTO autonomy_tests (duration, test_performed) VALUES ('00:00:10', ?)", {test});
    }
    LoadAutonomyTestServiceImpl tests(db);
    // The value "minutes" keeps only the minute test and leaves out the 10s and "autonomia baixa"
    // texts.
    const auto minutes = finish(tests.load({{"test_performed", SqlOperator::equal, "minutes"}}, 10, 1));
    ASSERT_EQ(minutes.items.size(), 1);
    EXPECT_EQ(minutes.items[0].testPerformed, "Teste bateria (5m)");

    insert("INSERT INTO scheduled_tasks (date_time, events, frequency) VALUES (?, ?, ?)",
           {"2026-03-10 08:00:00.000", "Teste bateria (15m)", "Diariamente"});
    insert("INSERT INTO scheduled_tasks (date_time, events, frequency) VALUES (?, ?, ?)",
           {"2026-03-11 08:00:00.000", "Desligar PC", "Uma vez"});
    insert("INSERT INTO scheduled_tasks (date_time, events, frequency) VALUES (?, ?, ?)",
           {"2026-03-09 08:00:00.000", "Teste bateria (5m)", "Semanalmente"});
    LoadScheduledTasksServiceImpl tasks(db);
    const auto all = finish(tasks.call({}));
    EXPECT_EQ(all.items.size(), 3);
    EXPECT_EQ(all.totalPages, 1);
    EXPECT_EQ(all.items[0].events, "Desligar PC"); // latest execution first
    const auto minuteTasks =
        finish(tasks.call({.filters = {{"events", SqlOperator::like, "Teste bateria (minutos)"}}}));
    ASSERT_EQ(minuteTasks.items.size(), 2); // whatever their minutes
    // These come in the same latest-first order: the 15m task's time is a day later than the 5m
    // one's.
    EXPECT_EQ(minuteTasks.items[0].events, "Teste bateria (15m)");
    EXPECT_EQ(minuteTasks.items[1].events, "Teste bateria (5m)");
}

TEST_F(ListQueriesTest, RefusesFieldsAndOrderingsThatAreNotColumns)
{
    LoadStatusHistoryServiceImpl load(db);
    // Names that are not columns, including ones that carry extra SQL, must be refused both as the
    // order field and as a filter field.
    const QString attacks[] = {"created_at; DROP TABLE status_history", "1=1 OR created_at", "unknown"};
    for (const QString &name : attacks) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(finish(load.call({}, 10, 1, false, name)), InvalidArgumentError);
        EXPECT_THROW(finish(load.call({{name, SqlOperator::equal, 1}}, 10, 1)), InvalidArgumentError);
    }
    // An unknown state level is refused, and so is an area the status list does not know.
    EXPECT_THROW(finish(load.call({state("severe")}, 10, 1)), InvalidArgumentError);
    EXPECT_THROW(finish(load.call({state("danger"), area("humidity")}, 10, 1)), InvalidArgumentError);
    EXPECT_EQ(finish(load.call({}, 10, 1)).totalCount, 0); // the table is still there
}
