#pragma once

#include "query_builders.h"
#include "sqlite_service.h"

#include "core/models/filter_query.h"

/** Reads one page of a table and the filtered total, both in one visit to the database thread. */
template <class T>
[[nodiscard]] QCoro::Task<ListResponseModel<T>> loadPage(SQLiteService &sqlite, QString table, QStringList columns,
                                                       std::optional<SqlStatement> condition, QString orderBy,
                                                       bool isAsc, std::optional<int> limit, int page,
                                                       T (*fromSQLite)(const QVariantMap &))
{
    // Built here, on the caller's thread, so that a refused field fails before touching the database.
    const SqlStatement rowsQuery = PageQuery::rows(table, columns, condition, orderBy, isAsc, limit, page);
    const SqlStatement countQuery = PageQuery::count(table, condition);
    auto read = sqlite.run([rowsQuery, countQuery](SqliteDatabase &db) {
        QList<QVariantMap> r = db.select(rowsQuery);
        return std::make_pair(std::move(r), db.scalar(countQuery).toInt());
    });
    auto [rows, total] = co_await read;
    ListResponseModel<T> result;
    result.page = page;
    result.totalCount = total;
    result.totalPages = limit ? ListResponseModel<T>::pagesFor(total, *limit) : 1;
    result.items.reserve(rows.size());
    for (const QVariantMap &row : rows) {
        result.items.append(fromSQLite(row));
    }
    co_return result;
}
