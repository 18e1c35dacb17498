// The export engine: file formats checked byte for byte or by a second tool, the save dialog, one export at a time,
// and what a failure leaves on the disk.
#include "export_fakes.h"

#include "core/data/services/export_data/export_data_service.h"
#include "core/models/status_model.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/finish.h"

#include <gtest/gtest.h>

namespace {

QList<ExportColumn> statusColumns()
{
    // Export columns built from the status model's record columns; the tests compare labels and
    // counts against these.
    return ExportColumn::fromRecordColumns(StatusModel::columns());
}

/** A status-shaped row; `extra` replaces or removes values (an invalid QVariant removes the key). */
QVariantMap statusRow(const QString &createdAt, const QVariantMap &extra = {})
{
    // A full row has seven keys, matching the seven columns A to G in the xlsx test.
    QVariantMap row{{"createdAt", createdAt}, {"inputVoltage", 220.0},  {"outputVoltage", 220.0},
                    {"frequency", 60.0},      {"temperature", 25.0},    {"power", 45},
                    {"batteryCharge", 87.5}};
    // A valid override replaces the value and an invalid QVariant removes the key.
    // QVariant::fromValue(nullptr) is valid, so it keeps the key with a null value, and both kinds
    // of absence reach the exporter.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isValid()) {
            row[it.key()] = it.value();
        } else {
            row.remove(it.key());
        }
    }
    return row;
}

// Splits count rows into pages of perPage, opening a page whenever i is a multiple of perPage: 30
// rows at 25 per page give pages of 25 and 5. A count of 0 gives no pages.
QList<RowPage> rowsInPages(int count, int perPage)
{
    QList<RowPage> pages;
    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0) {
            pages.append(RowPage());
        }
        // Pads the minute to two digits: i = 5 gives "10:05:00", and i = 65 wraps to "10:05:00"
        // again.
        pages.last() << statusRow(QStringLiteral("12/03/2024 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
    }
    return pages;
}

class ExportEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The path has no extension; the engine appends one for the type, so "status" becomes
    // status.csv.
    void exportRows(QList<RowPage> pages, ExportType type, const QString &name,
                    QList<ExportColumn> columns = statusColumns())
    {
        finish(service.call(columns, ExportingTable::statusHistory, std::make_shared<FakeRowStream>(std::move(pages)),
                            type, dir.filePath(name)));
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeSaveFileDialog> dialog = std::make_shared<FakeSaveFileDialog>();
    // recorder is declared after service and takes it in its constructor, so this member order
    // must stay.
    ExportDataServiceImpl service{dialog};
    NoticeRecorder recorder{service};
};

} // namespace

TEST_F(ExportEngineTest, CsvMatchesTheExpectedFileByteForByte)
{
    // Reals keep a decimal point, absent values read null, and fields with a comma or a quote are quoted.
    exportRows({{statusRow("12/03/2024 10:00:00", {{"batteryCharge", 12.5}})},
                {statusRow("a,b", {{"inputVoltage", QStringLiteral("6\" tomada")},
                                   {"outputVoltage", 127.0},
                                   {"frequency", 59.5},
                                   {"temperature", QVariant::fromValue(nullptr)},
                                   {"power", 0},
                                   {"batteryCharge", QVariant()}})}},
               ExportType::csv, "status");

    EXPECT_EQ(readAll(dir.filePath("status.csv")), readAll(QStringLiteral(EXPORT_TEST_DATA "/status_small.csv")));
    // The log holds the start notice and then a success notice naming the final path.
    EXPECT_EQ(recorder.log, QStringList({"exporting", "success " + dir.filePath("status.csv")}));
    EXPECT_EQ(recorder.notices.first().table, ExportingTable::statusHistory);
    // The service is no longer busy once the export has finished.
    EXPECT_FALSE(service.exportingTable());
}

TEST_F(ExportEngineTest, AskedPathGetsTheExtensionAppendedAndCancelEndsSilently)
{
    // With no path given, the service asks the dialog for one. The first answer gets ".csv"
    // appended even though it already ends in .csv; the second answer is a cancel.
    dialog->answers = {dir.filePath("dados.csv"), std::nullopt};
    const auto exportCsv = [this] {
        finish(service.call(statusColumns(), ExportingTable::statusHistory,
                            std::make_shared<FakeRowStream>(rowsInPages(1, 25)), ExportType::csv));
    };

    exportCsv();
    EXPECT_TRUE(QFile::exists(dir.filePath("dados.csv.csv")));
    ASSERT_EQ(dialog->requests.size(), 1);
    EXPECT_EQ(dialog->requests.first(), (SaveFileRequest{"Salvar arquivo:", "arquivo", "Files (*.csv)", "csv"}));

    recorder.log.clear();
    exportCsv();
    // A cancel ends without any notice and leaves no file behind.
    EXPECT_TRUE(recorder.log.isEmpty());
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"dados.csv.csv"}));
}

TEST_F(ExportEngineTest, XlsxReadsBackAsOneStyledSheet)
{
    // Thirty rows arrive in two pages yet end up in one sheet. The dimension A1:G31 is the header
    // plus 30 rows across seven columns.
    exportRows(rowsInPages(30, 25), ExportType::xlsx, "status");
    const QString file = dir.filePath("status.xlsx");
    ASSERT_TRUE(QFile::exists(file));

    // The workbook is read back with an external unzip, so the check does not depend on the
    // writer's own code.
    const QString workbook = QString::fromUtf8(runTool("unzip", {"-p", file, "xl/workbook.xml"}));
    EXPECT_TRUE(workbook.contains(R"(<sheet name="Sheet1")")) << workbook.toStdString();
    EXPECT_EQ(workbook.count("<sheet "), 1);

    const QString sheet = QString::fromUtf8(runTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"}));
    EXPECT_TRUE(sheet.contains(R"(<dimension ref="A1:G31"/>)")) << sheet.toStdString();
    // The header is the first row; every value is a text cell, numbers with their decimal point.
    EXPECT_TRUE(sheet.contains(R"(<c r="A1" s="1" t="inlineStr"><is><t>Data &amp; Hora</t></is></c>)"));
    EXPECT_TRUE(sheet.contains(R"(<c r="E1" s="1" t="inlineStr"><is><t>Temperatura (°C)</t></is></c>)"));
    EXPECT_TRUE(sheet.contains(R"(<c r="A2" s="2" t="inlineStr"><is><t>12/03/2024 10:00:00</t></is></c>)"));
    EXPECT_TRUE(sheet.contains(R"(<c r="B31" s="2" t="inlineStr"><is><t>220.0</t></is></c>)"));
    EXPECT_TRUE(sheet.contains(R"(<c r="F31" s="2" t="inlineStr"><is><t>45</t></is></c>)"));
    // Column A is 35 wide; the others are fitted, the long header labels wider than the short ones.
    EXPECT_TRUE(sheet.contains(R"(<col min="1" max="1" width="35.7109375" customWidth="1"/>)"));
    // All seven columns carry a custom width.
    EXPECT_EQ(sheet.count("customWidth=\"1\""), 7);

    const QString styles = QString::fromUtf8(runTool("unzip", {"-p", file, "xl/styles.xml"}));
    EXPECT_TRUE(styles.contains(R"(<font><b/><sz val="12"/><color rgb="FFFFFFFF"/>)")) << styles.toStdString();
    EXPECT_TRUE(styles.contains(R"(<patternFill patternType="solid"><fgColor rgb="FF00B26B"/>)"));
    EXPECT_EQ(styles.count(R"(<alignment horizontal="center"/>)"), 2);
}

TEST_F(ExportEngineTest, PdfHasOnePagePerDeliveredPageEachWithTheHeader)
{
    // 26 rows in pages of 25 give two PDF pages, holding 25 rows and 1 row.
    exportRows(rowsInPages(26, 25), ExportType::pdf, "status");
    const QString file = dir.filePath("status.pdf");

    const QString info = QString::fromUtf8(runTool("pdfinfo", {file}));
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+2\n)"))) << info.toStdString();
    EXPECT_TRUE(info.contains("595.28 x 841.89 pts (A4)")) << info.toStdString();
    for (const QString page : {"1", "2"}) {
        SCOPED_TRACE(page.toStdString());
        const QString text = QString::fromUtf8(runTool("pdftotext", {"-f", page, "-l", page, file, "-"}));
        // Long labels wrap inside their cells; accents and the degree sign come through.
        for (const char *word : {"Data & Hora", "Tensão", "Entrada", "Saída", "Frequência", "(°C)", "Potência"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
        }
        // Each row has one date in column A, so the count of "12/03/2024" counts the rows on the
        // page.
        EXPECT_EQ(text.count("12/03/2024"), page == "1" ? 25 : 1);
    }
}

TEST_F(ExportEngineTest, OneExportAtATime)
{
    Gate gate;
    // The stream waits before its second page, holding the first export in progress.
    auto slow = std::make_shared<FakeRowStream>(rowsInPages(50, 25));
    slow->gateBefore = &gate;
    slow->gatedPage = 1;
    auto first = service.call(statusColumns(), ExportingTable::eventsAndFailures, slow, ExportType::csv,
                              dir.filePath("first"));
    // While an export runs, the service reports which table it is exporting.
    EXPECT_EQ(service.exportingTable(), ExportingTable::eventsAndFailures);

    finish(service.call(statusColumns(), ExportingTable::statusHistory,
                        std::make_shared<FakeRowStream>(rowsInPages(1, 25)), ExportType::csv, dir.filePath("second")));
    // The second call is refused with ConcurrentExportError and writes nothing; its error carries
    // no title.
    EXPECT_EQ(recorder.log, QStringList({"exporting", "ConcurrentExportError"}));
    EXPECT_FALSE(recorder.errors.first()->title());
    EXPECT_EQ(recorder.errors.first()->message(),
              QStringLiteral("Já existe uma exportação em progresso. Tente novamente mais tarde."));

    gate.open();
    finish(std::move(first));
    EXPECT_EQ(recorder.log.last(), "success " + dir.filePath("first.csv"));
    // The CRLF count equals the number of data rows, so all 50 rows from both pages were written.
    EXPECT_EQ(readAll(dir.filePath("first.csv")).count("\r\n"), 50);
    EXPECT_FALSE(QFile::exists(dir.filePath("second.csv")));
    EXPECT_FALSE(service.exportingTable());
}

TEST_F(ExportEngineTest, AnExportStartedWhileTheDialogWasOpenStillRefusesTheDialogsOne)
{
    Gate dialogOpen;
    dialog->gate = &dialogOpen;
    dialog->answers = {dir.filePath("asked")};
    auto asking = service.call(statusColumns(), ExportingTable::statusHistory,
                               std::make_shared<FakeRowStream>(rowsInPages(1, 25)), ExportType::csv);
    // Waiting in the dialog does not count as busy, so the automatic export below may start.
    EXPECT_FALSE(service.exportingTable()); // a dialog does not make the service busy

    Gate hold;
    auto running = std::make_shared<FakeRowStream>(rowsInPages(30, 25));
    running->gateBefore = &hold;
    running->gatedPage = 1;
    auto automatic = service.call(statusColumns(), ExportingTable::statusHistory, running, ExportType::csv,
                                  dir.filePath("automatic"));

    // The dialog answers only after the automatic export has started, and its export is then
    // refused.
    dialogOpen.open();
    finish(std::move(asking));
    hold.open();
    finish(std::move(automatic));
    EXPECT_EQ(recorder.log,
              QStringList({"exporting", "ConcurrentExportError", "success " + dir.filePath("automatic.csv")}));
    // Only the automatic export's file exists; the refused one left nothing.
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"automatic.csv"}));
}

TEST_F(ExportEngineTest, FailuresLeaveNoFileAndAnExistingTargetUntouched)
{
    QFile old(dir.filePath("report.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous report");
    old.close();
    // A plain file used as a folder in a path, so writing under it fails.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    struct Case {
        const char *name;
        QString path;
        int failingPage;
        QList<RowPage> pages;
        const char *error;
    };
    // The first case fails while loading the second page; the second has no loader failure (-1)
    // and fails on the path instead.
    const Case cases[] = {
        {"a loader failure after the first page", dir.filePath("report"), 1, rowsInPages(60, 25), "ExportingError"},
        {"a folder that cannot be written", dir.filePath("not-a-folder/report"), -1, rowsInPages(3, 25),
         "ExportingError"},
    };
    for (ExportType type : {ExportType::csv, ExportType::xlsx, ExportType::pdf}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(exportTypeName(type).toStdString() + ": " + c.name);
            recorder.log.clear();
            auto rows = std::make_shared<FakeRowStream>(c.pages);
            rows->failingPage = c.failingPage;
            finish(service.call(statusColumns(), ExportingTable::statusHistory, rows, type, c.path));
            EXPECT_EQ(recorder.log, QStringList({"exporting", c.error}));
            EXPECT_FALSE(service.exportingTable());
        }
    }
    // After every type and both failures, the old report is unchanged and no partial or extra file
    // is left.
    EXPECT_EQ(readAll(dir.filePath("report.csv")), "previous report");
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"not-a-folder", "report.csv"}));

    // The failure notice carries a title and a message, unlike the concurrency error.
    const auto &error = recorder.errors.last();
    EXPECT_EQ(error->title(), QStringLiteral("Falha na exportação de dados!"));
    EXPECT_EQ(error->message(), QStringLiteral("Houve um erro ao realizar a exportação. Verifique o espaço de "
                                               "armazenamento disponível e tente novamente mais tarde."));
}

TEST_F(ExportEngineTest, ANewExportReplacesTheExistingFile)
{
    exportRows(rowsInPages(3, 25), ExportType::csv, "report");
    exportRows(rowsInPages(1, 25), ExportType::csv, "report");
    // One CRLF means a header plus the single new row, so nothing from the three-row file remains.
    EXPECT_EQ(readAll(dir.filePath("report.csv")).count("\r\n"), 1);
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"report.csv"}));
}
