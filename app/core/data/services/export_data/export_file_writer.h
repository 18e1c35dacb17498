#pragma once

#include "export_column.h"
#include "export_type.h"
#include "row_stream.h"

#include <QList>
#include <QString>

#include <memory>

/**
 * Writes one export file, page by page. All three calls block on the disk, so the engine makes them on a worker
 * thread, one at a time. Nothing is visible at the target before `finish`; a writer dropped before it (or failing)
 * leaves no file.
 */
class ExportFileWriter
{
public:
    virtual ~ExportFileWriter() = default;

    /** Creates the temporary file and writes the header. */
    virtual void begin() = 0;
    /** Appends one page of rows. */
    virtual void writePage(const RowPage &rows) = 0;
    /** Completes the file and moves it over the target. */
    virtual void finish() = 0;
};

/** The writer of `type` for the file `targetPath` (extension included). */
[[nodiscard]] std::unique_ptr<ExportFileWriter> makeExportFileWriter(ExportType type, QString targetPath,
                                                                     QList<ExportColumn> columns);
