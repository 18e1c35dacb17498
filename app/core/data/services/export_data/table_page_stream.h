#pragma once

#include "row_stream.h"

#include "core/data/services/sqlite/sqlite_database.h"
#include "core/models/filter_query.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <optional>

class SQLiteService;

/** Which table a page stream reads, and how its rows become row maps. */
struct TableExportQuery {
    QString table;
    /**
     * The date-time column the table's list is ordered by, newest first (ties go by row id, also newest first).
     * It is shown under `timeKey` as "dd/MM/yyyy HH:mm:ss".
     */
    QString orderColumn;
    QString timeKey;
    /** The table's filter builder (the same conditions its list screen applies). */
    std::optional<SqlStatement> (*condition)(const QList<FilterQuery> &filters);
    /** A database row as the export's row map (the record's `toMap`; `timeKey` is set by the stream). */
    QVariantMap (*toRow)(const QVariantMap &sqliteRow);
};

/**
 * The rows of a table with filters, newest first, one page of 25 rows per `next()`. No rows at all is a
 * NoDataToExportError.
 *
 * The database is visited for 40 pages at a time, which are then handed out one by one: a visit costs a trip to
 * the database thread and a statement preparation, which would otherwise be paid every 25 rows. Memory stays at
 * those 1000 rows whatever the table's size.
 *
 * The stored date-time text is rearranged into its display form directly: going through a local date-time costs
 * more than all the rest of a row, which counts at millions of rows.
 *
 * Each page continues after the last row of the previous one (by order value and row id) instead of skipping
 * an offset: a page costs the same at the end of a year of samples as at the start, and rows recorded or purged
 * while a long export runs neither repeat nor drop rows across pages.
 */
class TablePageStream final : public RowStream
{
public:
    static constexpr int kPageSize = 25;
    static constexpr int kPagesPerRead = 40;

    TablePageStream(std::shared_ptr<SQLiteService> sqlite, TableExportQuery query, QList<FilterQuery> filters,
                    int pageSize = kPageSize, int pagesPerRead = kPagesPerRead);

    [[nodiscard]] QCoro::Task<std::optional<RowPage>> next() override;

private:
    [[nodiscard]] SqlStatement pageStatement() const;

    std::shared_ptr<SQLiteService> m_sqlite;
    TableExportQuery m_query;
    QList<FilterQuery> m_filters;
    int m_pageSize;
    int m_pagesPerRead;
    std::deque<RowPage> m_pages; // read, not handed out yet
    bool m_first = true;
    bool m_exhausted = false; // the last read came back short: nothing more to read
    QVariant m_lastOrder;
    QVariant m_lastId;
};
