/*
 * Reads a filtered table newest first, in batches. pageStatement builds one SELECT with the filter
 * condition and a bound that starts after the last row already read. next runs it on the database
 * thread, splits the result into pages and hands them out one per call, until a short batch ends
 * the stream. The bound's state (m_first, m_lastOrder, m_lastId) changes only after a batch has
 * come back.
 */
#include "table_page_stream.h"

#include "exporting_exception.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/utils/date_formats.h"

namespace {

/** "yyyy-MM-dd HH:mm:ss" (with or without a fraction) as "dd/MM/yyyy HH:mm:ss". */
QString displayTime(const QString &stored)
{
    const auto digits = [&](qsizetype from, qsizetype count) {
        for (qsizetype i = from; i < from + count; ++i) {
            if (!stored[i].isDigit()) {
                return false;
            }
        }
        return true;
    };
    // The length check comes first, so the indexed reads never go past the end; "T" is accepted as
    // the date-time separator as well as a space.
    const bool plain = stored.size() >= 19 && digits(0, 4) && stored[4] == QLatin1Char('-') && digits(5, 2)
        && stored[7] == QLatin1Char('-') && digits(8, 2)
        && (stored[10] == QLatin1Char(' ') || stored[10] == QLatin1Char('T')) && digits(11, 2)
        && stored[13] == QLatin1Char(':') && digits(14, 2) && stored[16] == QLatin1Char(':') && digits(17, 2);
    if (!plain) {
        const std::optional<QDateTime> t = DateFormats::parseRowTime(stored);
        // Other forms go through DateFormats; text it cannot parse shows as an empty cell.
        return t ? DateFormats::display(*t) : QString();
    }
    // Rearranged by position: "yyyy-MM-dd HH:mm:ss.zzz" gives "dd/MM/yyyy HH:mm:ss". Any fraction
    // is dropped, since only the 8 time characters are kept.
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4) + QLatin1Char(' ')
        + stored.mid(11, 8);
}

// What one database visit returns: the rows already split into pages, their count, and the order
// value and id of the last row for the next bound.
struct LoadedRows {
    std::deque<RowPage> pages;
    qsizetype count = 0;
    QVariant lastOrder;
    QVariant lastId;
};
} // namespace

TablePageStream::TablePageStream(std::shared_ptr<SQLiteService> sqlite, TableExportQuery query,
                                 QList<FilterQuery> filters, int pageSize, int pagesPerRead)
    : m_sqlite(std::move(sqlite)),
      m_query(std::move(query)),
      m_filters(std::move(filters)),
      m_pageSize(pageSize),
      m_pagesPerRead(pagesPerRead)
{
}

SqlStatement TablePageStream::pageStatement() const
{
    // Built on the caller's thread: a filter on an unknown column fails here, before the database is touched.
    const std::optional<SqlStatement> condition = m_query.condition(m_filters);
    const QString &order = m_query.orderColumn;
    SqlStatement s{QStringLiteral("SELECT * FROM %1").arg(m_query.table), {}};
    QStringList where;
    if (condition) {
        where << QLatin1Char('(') + condition->sql + QLatin1Char(')');
        s.params = condition->params;
    }
    if (!m_first) {
        // The first term is a plain range on the order column, so its index does the seeking.
        where << QStringLiteral("%1 <= ? AND (%1 < ? OR id < ?)").arg(order);
        // Parameters follow the placeholders in order: the filter's parameters first, then these
        // three, then the LIMIT.
        s.params << m_lastOrder << m_lastOrder << m_lastId;
    }
    if (!where.isEmpty()) {
        s.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    s.sql += QStringLiteral(" ORDER BY %1 DESC, id DESC LIMIT ?").arg(order);
    // One visit reads pageSize × pagesPerRead rows, 25 × 40 = 1000 by default.
    s.params << m_pageSize * m_pagesPerRead;
    return s;
}

QCoro::Task<std::optional<RowPage>> TablePageStream::next()
{
    if (m_pages.empty() && !m_exhausted) {
        const SqlStatement statement = pageStatement();
        // The lambda captures copies of the statement, query and page size, so it reads nothing of
        // this object while it runs on the database thread.
        auto read = m_sqlite->run([statement, query = m_query, pageSize = m_pageSize](SqliteDatabase &db) {
            LoadedRows loaded;
            db.forEachRow(statement, [&](const QVariantMap &row) {
                // A new page starts every pageSize rows: with 25, rows 0, 25 and 50 each open one.
                if (loaded.count % pageSize == 0) {
                    loaded.pages.emplace_back();
                    loaded.pages.back().reserve(pageSize);
                }
                ++loaded.count;
                loaded.lastOrder = row.value(query.orderColumn);
                loaded.lastId = row.value(QStringLiteral("id"));
                QVariantMap out = query.toRow(row);
                out.insert(query.timeKey, displayTime(loaded.lastOrder.toString()));
                loaded.pages.back().append(std::move(out));
            });
            return loaded;
        });
        LoadedRows loaded = co_await read;
        // Only an empty first read means there is no data; an empty later read just ends the
        // stream.
        if (loaded.count == 0 && m_first) {
            throw NoDataToExportError();
        }
        m_first = false;
        // A short batch means nothing is left. When the row count is an exact multiple of 1000,
        // the last full batch is not short, so one more read comes back empty and that call
        // returns none.
        m_exhausted = loaded.count < static_cast<qsizetype>(m_pageSize) * m_pagesPerRead;
        m_lastOrder = loaded.lastOrder;
        m_lastId = loaded.lastId;
        m_pages = std::move(loaded.pages);
    }
    if (m_pages.empty()) {
        co_return std::nullopt;
    }
    RowPage page = std::move(m_pages.front());
    m_pages.pop_front();
    co_return page;
}
