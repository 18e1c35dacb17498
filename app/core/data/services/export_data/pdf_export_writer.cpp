/*
 * Writes an export as a PDF. begin opens the target's temporary file and starts a
 * PdfDocumentStream on it. Each writePage turns a page of row maps into WinAnsi cell texts and
 * adds one table page built by PdfTablePage. finish ends the document, then flushes, closes and
 * commits the target; begin must come first, since m_document is null until it runs.
 */
#include "pdf_export_writer.h"

#include "export_value_text.h"
#include "pdf_font.h"
#include "pdf_table_page.h"

#include "core/models/errors.h"

PdfExportWriter::PdfExportWriter(QString targetPath, QList<ExportColumn> columns)
    : m_target(std::move(targetPath)), m_columns(std::move(columns))
{
    for (const ExportColumn &column : m_columns) {
        // Header labels are encoded once here and reused on every page.
        m_header << PdfFont::toWinAnsi(column.label);
    }
}

PdfExportWriter::~PdfExportWriter() = default;

void PdfExportWriter::begin()
{
    m_target.create();
    m_file.setFileName(m_target.temporaryPath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw FileSystemError(QStringLiteral("cannot open %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    m_document = std::make_unique<PdfDocumentStream>(m_file);
    m_document->begin();
}

void PdfExportWriter::writePage(const RowPage &rows)
{
    QList<QList<QByteArray>> texts;
    texts.reserve(rows.size());
    for (const QVariantMap &row : rows) {
        QList<QByteArray> cells;
        cells.reserve(m_columns.size());
        for (const ExportColumn &column : m_columns) {
            // An absent or textless value becomes an empty cell, and cells follow m_columns order,
            // so every row has one text per column.
            cells << PdfFont::toWinAnsi(ExportValueText::of(row.value(column.key)).value_or(QString()));
        }
        texts << cells;
    }
    m_document->addPage(PdfTablePage::content(m_header, texts));
}

void PdfExportWriter::finish()
{
    m_document->finish();
    // Flush and close are both checked before commit, so a failed write throws and the target is
    // not committed.
    if (!m_file.flush()) {
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        throw IoError(QStringLiteral("cannot close %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    m_target.commit();
}
