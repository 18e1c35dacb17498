// The four table exports over a real database file: columns, value forms, order, paging and the row stream.
#include "export_fakes.h"

#include "core/data/services/export_data/export_autonomy_test_service.h"
#include "core/data/services/export_data/export_events_and_failures_service.h"
#include "core/data/services/export_data/export_scheduled_task_list_service.h"
#include "core/data/services/export_data/export_status_history_service.h"
#include "core/data/services/export_data/table_page_stream.h"
#include "core/data/services/sqlite/query_builders.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/models/status_model.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TableExportsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void sql(const QString &statement, const QVariantList &params = {})
    {
        // The statement and its parameters are captured by value because the lambda runs inside
        // the service; finish waits for it.
        finish(db->run([statement, params](SqliteDatabase &d) { return d.execute({statement, params}); }));
    }

    void status(const QString &at, double input = 220, int power = 45, double temperature = 25, double battery = 87.5)
    {
        // Output voltage, frequency and battery voltage are fixed; the other readings come from
        // the arguments.
        sql("INSERT INTO status_history (input_voltage, output_voltage, power, frequency, battery_charge, "
            "battery_voltage, temperature, status, created_at) VALUES (?, 220, ?, 60, ?, 13.2, ?, 0, ?)",
            {input, power, battery, temperature, at});
    }

    /** The lines of a CSV export, the byte order mark dropped. */
    QStringList csvLines(const QString &name)
    {
        QByteArray bytes = readAll(dir.filePath(name));
        // Each export starts with the three-byte UTF-8 byte order mark, checked here and skipped
        // before splitting on CRLF.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // The expected lists have no empty last line, so the exports end without a trailing CRLF.
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    }

    QTemporaryDir dir;
    std::shared_ptr<SQLiteService> db = std::make_shared<SQLiteService>(dir.filePath("voltara.db"));
    std::shared_ptr<FakeSaveFileDialog> dialog = std::make_shared<FakeSaveFileDialog>();
    std::shared_ptr<ExportDataServiceImpl> engine = std::make_shared<ExportDataServiceImpl>(dialog);
    // Declared after engine, which it must exist to connect to; it then hears every export of the
    // test.
    NoticeRecorder recorder{*engine};
};

} // namespace

TEST_F(TableExportsTest, EachTableExportsItsColumnsAndValueFormsNewestFirst)
{
    status("2024-03-12 10:00:00", 220, 45, 25, 87.5);
    // One second later, so this row comes first in the newest-first export.
    status("2024-03-12 10:00:01", 127, 100, 31.5, 12);
    // This alert contains a comma, so CSV must quote it; the next event's empty alert leaves a
    // trailing comma.
    sql("INSERT INTO events_and_failures (event_description, alert_description, is_failure, created_at) "
        "VALUES ('Falha na rede elétrica', 'Tensão de entrada: 0 V, abaixo do mínimo', 'true', "
        "'2024-03-12 10:00:00')");
    sql("INSERT INTO events_and_failures (event_description, alert_description, is_failure, created_at) "
        "VALUES ('Rede elétrica reestabelecida', '', 'false', '2024-03-12 11:30:00')");
    sql("INSERT INTO autonomy_tests (duration, test_performed, created_at) "
        "VALUES ('00:12:30', 'Teste bateria (autonomia baixa)', '2024-03-11 09:00:00')");
    // Tasks are ordered by date_time, not created_at: the 20 March task comes first though it was
    // created earlier; its milliseconds are dropped in the output.
    sql("INSERT INTO scheduled_tasks (date_time, events, frequency, created_at) "
        "VALUES ('2024-03-20 08:00:00.000', 'Teste bateria (10s)', 'Diariamente', '2024-03-01 00:00:00')");
    sql("INSERT INTO scheduled_tasks (date_time, events, frequency, created_at) "
        "VALUES ('2024-03-15 18:30:00.000', 'Desligar PC', 'Uma vez', '2024-03-02 00:00:00')");

    ExportStatusHistoryServiceImpl statusExport(db, engine);
    ExportEventsAndFailuresServiceImpl eventsExport(db, engine);
    ExportAutonomyTestServiceImpl autonomyExport(db, engine);
    ExportScheduledTaskListServiceImpl tasksExport(db, engine);
    struct Case {
        const char *table;
        std::function<QCoro::Task<>()> run;
        ExportingTable exportingTable;
        QStringList lines;
    };
    // Voltages, frequency, temperature and battery print with one decimal, power as an integer,
    // and dates as dd/MM/yyyy HH:mm:ss.
    const Case cases[] = {
        {"status_history", [&] { return statusExport.call(ExportType::csv); }, ExportingTable::statusHistory,
         {"Data & Hora,Tensão de Entrada (V),Tensão de Saída (V),Frequência (Hz),Temperatura (°C),Potência (%),"
          "Bateria (%)",
          "12/03/2024 10:00:01,127.0,220.0,60.0,31.5,100,12.0",
          "12/03/2024 10:00:00,220.0,220.0,60.0,25.0,45,87.5"}},
        {"events_and_failures", [&] { return eventsExport.exportTable(ExportType::csv); },
         ExportingTable::eventsAndFailures,
         {"Data & Hora,Evento,Alerta", "12/03/2024 11:30:00,Rede elétrica reestabelecida,",
          "12/03/2024 10:00:00,Falha na rede elétrica,\"Tensão de entrada: 0 V, abaixo do mínimo\""}},
        {"autonomy_tests", [&] { return autonomyExport.exportTable(ExportType::csv); }, ExportingTable::autonomyTests,
         {"Data & Hora,Tempo de autonomia,Teste realizado",
          "11/03/2024 09:00:00,00:12:30,Teste bateria (autonomia baixa)"}},
        {"scheduled_tasks", [&] { return tasksExport.exportTable(ExportType::csv); }, ExportingTable::scheduledTasks,
         {"Data & Hora da Execução,Eventos,Frequência", "20/03/2024 08:00:00,Teste bateria (10s),Diariamente",
          "15/03/2024 18:30:00,Desligar PC,Uma vez"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // Cleared per case so the count of two covers only this export: exporting, then success.
        recorder.notices.clear();
        // The answer has no extension; the export adds .csv, as the read below expects.
        dialog->answers = {dir.filePath(QString::fromLatin1(c.table))};
        finish(c.run());
        EXPECT_EQ(csvLines(QString::fromLatin1(c.table) + ".csv"), c.lines);
        ASSERT_EQ(recorder.notices.size(), 2);
        EXPECT_EQ(recorder.notices.first().table, c.exportingTable);
    }
}

TEST_F(TableExportsTest, AFilteredDayExportsPageByPage)
{
    // 60 samples on 12 March, newest at 10:59, between samples of the days around it.
    status("2024-03-11 23:59:59");
    for (int minute = 0; minute < 60; ++minute) {
        // Input voltage is 200 plus the minute, so the second column tells which row a line is.
        status(QStringLiteral("2024-03-12 10:%1:00").arg(minute, 2, 10, QLatin1Char('0')), 200 + minute);
    }
    status("2024-03-13 00:00:00");
    // Both bounds are inclusive, which leaves out the samples at 23:59:59 the day before and at
    // midnight after.
    const QList<FilterQuery> day = {{"created_at", SqlOperator::greaterThanOrEqual, "2024-03-12 00:00:00"},
                                    {"created_at", SqlOperator::lessThanOrEqual, "2024-03-12 23:59:59"}};
    ExportStatusHistoryServiceImpl statusExport(db, engine);

    finish(statusExport.call(ExportType::csv, day, dir.filePath("day")));
    const QStringList lines = csvLines("day.csv");
    ASSERT_EQ(lines.size(), 61);
    EXPECT_TRUE(lines[1].startsWith("12/03/2024 10:59:00,259.0,"));
    EXPECT_TRUE(lines[60].startsWith("12/03/2024 10:00:00,200.0,"));

    finish(statusExport.call(ExportType::pdf, day, dir.filePath("day")));
    const QString info = QString::fromUtf8(runTool("pdfinfo", {dir.filePath("day.pdf")}));
    // The same 60 rows make a three-page PDF; pdfinfo and pdftotext must be installed or runTool
    // fails the test.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+3\n)"))) << info.toStdString();
    const QString last = QString::fromUtf8(runTool("pdftotext", {"-f", "3", "-l", "3", dir.filePath("day.pdf"), "-"}));
    // The last page holds the final 10 rows.
    EXPECT_EQ(last.count("12/03/2024"), 10);
}

TEST_F(TableExportsTest, NoMatchingRowsIsNoDataAndWritesNothing)
{
    status("2024-03-12 10:00:00");
    ExportStatusHistoryServiceImpl statusExport(db, engine);
    for (ExportType type : {ExportType::csv, ExportType::xlsx, ExportType::pdf}) {
        // The only row is at 10:00 on 12 March, so a filter after 13 March matches nothing in any
        // format.
        finish(statusExport.call(type, {{"created_at", SqlOperator::greaterThan, "2024-03-13 00:00:00"}},
                                 dir.filePath("empty")));
    }
    // Each attempt still announces exporting first, then fails with no success notice.
    EXPECT_EQ(recorder.log, QStringList({"exporting", "NoDataToExportError", "exporting", "NoDataToExportError",
                                         "exporting", "NoDataToExportError"}));
    EXPECT_EQ(recorder.errors.first()->title(), QStringLiteral("Sem dados novos para exportar!"));
    EXPECT_TRUE(recorder.errors.first()->message().startsWith(
        QStringLiteral("Não há novos dados para exportação automática ser realizada.")));
    // No file or hidden leftover with "empty" in its name remains, for any of the three formats.
    EXPECT_EQ(entriesOf(dir.path()).filter("empty"), QStringList());
}

TEST_F(TableExportsTest, RowsRecordedOrPurgedDuringAnExportNeitherRepeatNorDrop)
{
    // While the stream is read, a new sample arrives at the head (newest first) and the oldest one is purged after
    // every page, as the recorder does once a second. Rows come in pairs with the same time, so that page
    // boundaries fall between equal times too.
    const QDateTime start(QDate(2024, 3, 12), QTime(10, 0));
    for (int s = 0; s < 100; ++s) {
        // s / 2 gives pairs: ids 1 and 2 at 10:00:00, 3 and 4 at 10:00:01, up to 99 and 100 at
        // 10:00:49.
        status(start.addSecs(s / 2).toString("yyyy-MM-dd HH:mm:ss"));
    }
    const TableExportQuery query{"status_history", "created_at", "createdAt", &StatusHistoryQueryBuilder::buildQuery,
                                 [](const QVariantMap &row) { return QVariantMap{{"id", row.value("id")}}; }};
    // Two pages a visit: the first visit reads ids 100 down to 51, so a page holds 25 rows.
    TablePageStream stream(db, query, {}, TablePageStream::kPageSize, 2); // two pages a visit

    QList<qint64> ids;
    int pages = 0;
    while (const std::optional<RowPage> page = finish(stream.next())) {
        ++pages;
        for (const QVariantMap &row : *page) {
            ids << row.value("id").toLongLong();
        }
        // New rows, from 10:01:41 on, are newer than where the stream started, so none of them
        // appear in ids.
        status(start.addSecs(100 + pages).toString("yyyy-MM-dd HH:mm:ss"));
        // Ids 1 and 2 go after pages 1 and 2, before the second visit; 3 and 4 go only after the
        // second visit has already read them.
        sql("DELETE FROM status_history WHERE id = (SELECT MIN(id) FROM status_history)");
    }
    // Rows 100 to 51 came in the first visit; rows 1 and 2 were purged before the second.
    QList<qint64> expected;
    for (qint64 id = 100; id >= 3; --id) {
        expected << id;
    }
    EXPECT_EQ(ids, expected);
    // 98 rows in pages of 25, 25, 25 and 23.
    EXPECT_EQ(pages, 4);
}
