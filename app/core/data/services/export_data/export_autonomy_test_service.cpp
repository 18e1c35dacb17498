/*
 * Exports the autonomy_tests table. A TablePageStream reads it with the given filters and
 * created_at ordering, each row passes through AutonomyTestModel so its keys match the model's
 * columns, and the shared export service writes it under the model's column labels.
 */
#include "export_autonomy_test_service.h"

#include "export_data_service.h"
#include "table_page_stream.h"

#include "core/data/services/sqlite/query_builders.h"
#include "core/models/history_records.h"

namespace {
QVariantMap toRow(const QVariantMap &row)
{
    return AutonomyTestModel::fromSQLite(row).toMap();
}

TableExportQuery tableQuery()
{
    return {QStringLiteral("autonomy_tests"), QStringLiteral("created_at"), QStringLiteral("createdAt"),
            &AutonomyTestQueryBuilder::buildQuery, &toRow};
}
} // namespace

ExportAutonomyTestServiceImpl::ExportAutonomyTestServiceImpl(std::shared_ptr<SQLiteService> sqlite,
                                                             std::shared_ptr<ExportDataService> exporter)
    : m_sqlite(std::move(sqlite)), m_exporter(std::move(exporter))
{
}

QCoro::Task<> ExportAutonomyTestServiceImpl::exportTable(ExportType type, QList<FilterQuery> filters)
{
    auto rows = std::make_shared<TablePageStream>(m_sqlite, tableQuery(), std::move(filters));
    // Copied so the exporter stays owned by the frame across the await, whatever happens to this
    // service.
    std::shared_ptr<ExportDataService> exporter = m_exporter;
    auto exporting = exporter->call(ExportColumn::fromRecordColumns(AutonomyTestModel::columns()),
                                    ExportingTable::autonomyTests, std::move(rows), type);
    co_await exporting;
}
