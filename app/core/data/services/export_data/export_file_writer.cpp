/*
 * Chooses the writer class for an export format; each writer gets the full target path and the
 * column list.
 */
#include "export_file_writer.h"

#include "csv_export_writer.h"
#include "pdf_export_writer.h"
#include "xlsx_export_writer.h"

std::unique_ptr<ExportFileWriter> makeExportFileWriter(ExportType type, QString targetPath, QList<ExportColumn> columns)
{
    switch (type) {
    case ExportType::csv: return std::make_unique<CsvExportWriter>(std::move(targetPath), std::move(columns));
    case ExportType::xlsx: return std::make_unique<XlsxExportWriter>(std::move(targetPath), std::move(columns));
    case ExportType::pdf: return std::make_unique<PdfExportWriter>(std::move(targetPath), std::move(columns));
    }
    // Reached only for a value outside the three named types; the caller then receives null
    // instead of a writer.
    return nullptr;
}
