#pragma once

#include <QList>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

/** One page of an export: row maps keyed like the export's columns, in file order. */
using RowPage = QList<QVariantMap>;

/**
 * The rows of an export, loaded lazily one page at a time. The engine asks for the next page only once the writer
 * has taken the previous one, so an export holds at most a page or two in memory whatever the table's size.
 */
class RowStream
{
public:
    virtual ~RowStream() = default;

    /** The next page, or none once every row was delivered. May throw (NoDataToExportError, database errors). */
    [[nodiscard]] virtual QCoro::Task<std::optional<RowPage>> next() = 0;
};
