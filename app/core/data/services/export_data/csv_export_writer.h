#pragma once

#include "export_file_writer.h"
#include "export_target_file.h"

#include <QFile>

/**
 * CSV in UTF-8 with a byte order mark (spreadsheet programs need it to read the accents), fields separated by
 * commas, records by CR LF with none after the last. A field holding a comma, a quote or a line break is quoted,
 * its quotes doubled; an absent value is written as null.
 */
class CsvExportWriter final : public ExportFileWriter
{
public:
    CsvExportWriter(QString targetPath, QList<ExportColumn> columns);

    void begin() override;
    void writePage(const RowPage &rows) override;
    void finish() override;

    /** One field as written in the file. */
    [[nodiscard]] static QString field(const QString &text);

private:
    void appendRecord(QByteArray &out, const QStringList &fields) const;
    void write(const QByteArray &bytes);

    ExportTargetFile m_target;
    QList<ExportColumn> m_columns;
    QFile m_file;
};
