#pragma once

#include "export_file_writer.h"
#include "export_target_file.h"

#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

/**
 * XLSX through libxlsxwriter in constant-memory mode: each row goes to disk as soon as the next one starts, so a
 * workbook of a million rows needs no more memory than one of ten. One worksheet, "Sheet1": the header row in bold
 * white on green, then every value as a centred text cell. Column A is 35 wide; the others are fitted to their
 * longest text, measured while the rows stream past.
 */
class XlsxExportWriter final : public ExportFileWriter
{
public:
    /** The last row a worksheet has (1 048 576 rows, the header included). */
    static constexpr int kMaxRows = 1'048'576;

    XlsxExportWriter(QString targetPath, QList<ExportColumn> columns);
    ~XlsxExportWriter() override;

    void begin() override;
    void writePage(const RowPage &rows) override;
    void finish() override;

private:
    void writeCell(int column, const QString &text, lxw_format *format);

    ExportTargetFile m_target;
    QList<ExportColumn> m_columns;
    QByteArray m_tmpdir;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_headerFormat = nullptr;
    lxw_format *m_cellFormat = nullptr;
    int m_row = 0;
    std::vector<int> m_longest; // characters of the longest text per column
};
