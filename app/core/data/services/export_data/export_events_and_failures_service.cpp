/*
 * Builds the export of the events-and-failures table. `tableQuery` pairs the table and column
 * names with that table's query builder and a row mapper, and `TablePageStream` reads the filtered
 * rows through it. `exportTable` hands those rows, the model's columns and the table tag to the
 * shared export engine. It passes no path, so the engine asks the user where to save.
 */
#include "export_events_and_failures_service.h"

#include "export_data_service.h"
#include "table_page_stream.h"

#include "core/data/services/sqlite/query_builders.h"
#include "core/models/history_records.h"

namespace {
QVariantMap toRow(const QVariantMap &row)
{
    // Turns a raw SQLite row into the model's export map, so every format sees the same keys as
    // the model's columns.
    return EventsAndFailuresModel::fromSQLite(row).toMap();
}

TableExportQuery tableQuery()
{
    // A new value on each call, handed to the page stream along with the filters.
    return {QStringLiteral("events_and_failures"), QStringLiteral("created_at"), QStringLiteral("createdAt"),
            &EventsAndFailuresQueryBuilder::build, &toRow};
}
} // namespace

ExportEventsAndFailuresServiceImpl::ExportEventsAndFailuresServiceImpl(std::shared_ptr<SQLiteService> sqlite,
                                                                       std::shared_ptr<ExportDataService> exporter)
    : m_sqlite(std::move(sqlite)), m_exporter(std::move(exporter))
{
}

QCoro::Task<> ExportEventsAndFailuresServiceImpl::exportTable(ExportType type, QList<FilterQuery> filters)
{
    auto rows = std::make_shared<TablePageStream>(m_sqlite, tableQuery(), std::move(filters));
    // The local copy lives in the coroutine frame, so the engine outlives the `co_await` even if
    // this service is destroyed meanwhile.
    std::shared_ptr<ExportDataService> exporter = m_exporter;
    auto exporting = exporter->call(ExportColumn::fromRecordColumns(EventsAndFailuresModel::columns()),
                                    ExportingTable::eventsAndFailures, std::move(rows), type);
    // Completes when the engine has finished. Refusals and failures arrive on the engine's
    // signals, not here.
    co_await exporting;
}
