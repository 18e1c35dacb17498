#include "xlsx_export_writer.h"

#include "export_value_text.h"

#include "core/models/errors.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace {
constexpr double kFirstColumnWidth = 35;
constexpr double kMaxColumnWidth = 255; // the widest a spreadsheet column can be
constexpr lxw_color_t kHeaderFill = 0x00B26B;
constexpr lxw_color_t kHeaderText = 0xFFFFFF;

double fittedWidth(int characters)
{
    // Widths count characters of the default 11-point font; cells here use 12 points, plus some room each side.
    return std::min(kMaxColumnWidth, characters * 12.0 / 11.0 + 2);
}
} // namespace

XlsxExportWriter::XlsxExportWriter(QString targetPath, QList<ExportColumn> columns)
    : m_target(std::move(targetPath)), m_columns(std::move(columns)), m_longest(m_columns.size(), 0)
{
}

XlsxExportWriter::~XlsxExportWriter()
{
    if (m_workbook) {
        // Dropped before it was finished: release the workbook without writing it.
        lxw_workbook_free(m_workbook);
    }
}

void XlsxExportWriter::begin()
{
    m_target.create();
    // The library's row files go beside the target, where the finished file needs the space anyway (the system's
    // temporary folder may be memory).
    m_tmpdir = QFile::encodeName(m_target.folder());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpdir.data();
    m_workbook = workbook_new_opt(QFile::encodeName(m_target.temporaryPath()).constData(), &options);
    if (!m_workbook) {
        throw IoError(QStringLiteral("cannot start the workbook %1").arg(m_target.temporaryPath()));
    }
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_headerFormat = workbook_add_format(m_workbook);
    m_cellFormat = workbook_add_format(m_workbook);
    if (!m_sheet || !m_headerFormat || !m_cellFormat) {
        throw IoError(QStringLiteral("cannot set up the workbook %1").arg(m_target.temporaryPath()));
    }
    format_set_bold(m_headerFormat);
    format_set_font_size(m_headerFormat, 12);
    format_set_font_color(m_headerFormat, kHeaderText);
    format_set_pattern(m_headerFormat, LXW_PATTERN_SOLID);
    format_set_bg_color(m_headerFormat, kHeaderFill);
    format_set_align(m_headerFormat, LXW_ALIGN_CENTER);
    format_set_font_size(m_cellFormat, 12);
    format_set_align(m_cellFormat, LXW_ALIGN_CENTER);

    for (int c = 0; c < m_columns.size(); ++c) {
        writeCell(c, m_columns[c].label, m_headerFormat);
    }
    m_row = 1;
}

void XlsxExportWriter::writePage(const RowPage &rows)
{
    for (const QVariantMap &row : rows) {
        if (m_row >= kMaxRows) {
            throw IoError(QStringLiteral("more rows than a worksheet holds (%1)").arg(kMaxRows));
        }
        for (int c = 0; c < m_columns.size(); ++c) {
            writeCell(c, ExportValueText::of(row.value(m_columns[c].key)).value_or(QStringLiteral("null")),
                      m_cellFormat);
        }
        ++m_row;
    }
}

void XlsxExportWriter::writeCell(int column, const QString &text, lxw_format *format)
{
    const lxw_error result =
        worksheet_write_string(m_sheet, static_cast<lxw_row_t>(m_row), static_cast<lxw_col_t>(column),
                               text.toUtf8().constData(), format);
    if (result != LXW_NO_ERROR) {
        throw IoError(QStringLiteral("cannot write a cell: %1").arg(QString::fromUtf8(lxw_strerror(result))));
    }
    m_longest[column] = std::max(m_longest[column], static_cast<int>(text.size()));
}

void XlsxExportWriter::finish()
{
    // Column widths are written when the workbook closes, so they can be set after the rows.
    for (int c = 1; c < m_columns.size() && m_row > 1; ++c) {
        worksheet_set_column(m_sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), fittedWidth(m_longest[c]),
                             nullptr);
    }
    if (!m_columns.isEmpty()) {
        worksheet_set_column(m_sheet, 0, 0, kFirstColumnWidth, nullptr);
    }
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr; // closing frees it, whatever the outcome
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        throw IoError(QStringLiteral("cannot write the workbook %1: %2")
                          .arg(m_target.temporaryPath(), QString::fromUtf8(lxw_strerror(result))));
    }
    m_target.commit();
}
