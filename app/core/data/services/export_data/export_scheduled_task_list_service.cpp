/*
 * Builds the export of the scheduled-tasks table. It works the same way as the other table
 * exports: a query description and a row mapper feed a `TablePageStream`, and `exportTable` passes
 * that stream to the shared engine under `ExportingTable::scheduledTasks`, with no path, so the
 * user picks the file.
 */
#include "export_scheduled_task_list_service.h"

#include "export_data_service.h"
#include "table_page_stream.h"

#include "core/data/services/sqlite/query_builders.h"
#include "core/models/history_records.h"

namespace {
QVariantMap toRow(const QVariantMap &row)
{
    // Goes through the model so the exported keys match `ScheduledTaskListModel::columns()`.
    return ScheduledTaskListModel::fromSQLite(row).toMap();
}

TableExportQuery tableQuery()
{
    // The second and third texts name this table's date column in its SQLite and export forms.
    return {QStringLiteral("scheduled_tasks"), QStringLiteral("date_time"), QStringLiteral("dateTime"),
            &ScheduledTasksQueryBuilder::build, &toRow};
}
} // namespace

ExportScheduledTaskListServiceImpl::ExportScheduledTaskListServiceImpl(std::shared_ptr<SQLiteService> sqlite,
                                                                       std::shared_ptr<ExportDataService> exporter)
    : m_sqlite(std::move(sqlite)), m_exporter(std::move(exporter))
{
}

QCoro::Task<> ExportScheduledTaskListServiceImpl::exportTable(ExportType type, QList<FilterQuery> filters)
{
    auto rows = std::make_shared<TablePageStream>(m_sqlite, tableQuery(), std::move(filters));
    // Keeps the engine alive in the coroutine frame across the await, even if this service goes
    // first.
    std::shared_ptr<ExportDataService> exporter = m_exporter;
    auto exporting = exporter->call(ExportColumn::fromRecordColumns(ScheduledTaskListModel::columns()),
                                    ExportingTable::scheduledTasks, std::move(rows), type);
    co_await exporting;
}
