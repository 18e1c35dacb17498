#pragma once

#include "export_file_writer.h"
#include "export_target_file.h"
#include "pdf_document_stream.h"

#include <QFile>

#include <memory>

/**
 * PDF, one A4 page per page of rows, each with the whole table layout including the header row (see
 * PdfTablePage). Pages are written as they come, so memory stays at one page however long the document gets.
 */
class PdfExportWriter final : public ExportFileWriter
{
public:
    PdfExportWriter(QString targetPath, QList<ExportColumn> columns);
    ~PdfExportWriter() override;

    void begin() override;
    void writePage(const RowPage &rows) override;
    void finish() override;

private:
    ExportTargetFile m_target;
    QList<ExportColumn> m_columns;
    QList<QByteArray> m_header;
    QFile m_file;
    std::unique_ptr<PdfDocumentStream> m_document;
};
