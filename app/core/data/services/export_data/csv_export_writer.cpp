/*
 * Writes an export into a temporary file of its target. begin opens the file and writes the header
 * record from the column labels, writePage appends one record per row, and finish flushes, closes
 * and commits it. Every failed write, flush or close throws before the commit.
 */
#include "csv_export_writer.h"

#include "export_value_text.h"

#include "core/models/errors.h"

#include <QStringList>

CsvExportWriter::CsvExportWriter(QString targetPath, QList<ExportColumn> columns)
    : m_target(std::move(targetPath)), m_columns(std::move(columns))
{
}

QString CsvExportWriter::field(const QString &text)
{
    // Example: a,b is written as "a,b" and a"b as "a""b"; text with none of these characters is
    // left as is.
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : text) {
        if (special.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

void CsvExportWriter::appendRecord(QByteArray &out, const QStringList &fields) const
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += QLatin1Char(',');
        }
        line += field(fields[i]);
    }
    out += line.toUtf8();
}

void CsvExportWriter::begin()
{
    m_target.create();
    m_file.setFileName(m_target.temporaryPath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw FileSystemError(QStringLiteral("cannot open %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    QByteArray out("\xEF\xBB\xBF");
    QStringList header;
    for (const ExportColumn &column : m_columns) {
        header << column.label;
    }
    // The header goes out in the same single write as the bytes placed before it.
    appendRecord(out, header);
    write(out);
}

void CsvExportWriter::writePage(const RowPage &rows)
{
    QByteArray out;
    QStringList fields;
    for (const QVariantMap &row : rows) {
        fields.clear();
        for (const ExportColumn &column : m_columns) {
            // A value for which ExportValueText gives no text is written as null.
            fields << ExportValueText::of(row.value(column.key)).value_or(QStringLiteral("null"));
        }
        // The separator goes before each record, so the last one ends the file without a line break.
        out += "\r\n";
        appendRecord(out, fields);
    }
    write(out);
}

void CsvExportWriter::finish()
{
    if (!m_file.flush()) {
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    m_file.close();
    // close returns nothing, so its failure is read from the error state afterwards.
    if (m_file.error() != QFileDevice::NoError) {
        throw IoError(QStringLiteral("cannot close %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
    // Reached only after a clean flush and close.
    m_target.commit();
}

void CsvExportWriter::write(const QByteArray &bytes)
{
    // A partial write is a failure too.
    if (m_file.write(bytes) != bytes.size()) {
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
    }
}
