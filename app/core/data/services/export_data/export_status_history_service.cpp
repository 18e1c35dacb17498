#include "export_status_history_service.h"

#include "export_data_service.h"
#include "table_page_stream.h"

#include "core/data/services/sqlite/query_builders.h"
#include "core/models/status_model.h"

#include <cmath>

namespace {
/**
 * The export map of a status row, as `StatusModel::fromSQLite(row).toMap()` gives it but without reading the time
 * (the stream adds its text): a local date-time per row would cost more than the rest of the export together.
 */
QVariantMap toRow(const QVariantMap &row)
{
    const auto whole = [&row](const char *column) { return std::round(row.value(QLatin1String(column)).toDouble()); };
    const QVariant charge = row.value(QStringLiteral("battery_charge"));
    return {{QStringLiteral("inputVoltage"), whole("input_voltage")},
            {QStringLiteral("outputVoltage"), whole("output_voltage")},
            {QStringLiteral("frequency"), whole("frequency")},
            {QStringLiteral("temperature"), row.value(QStringLiteral("temperature")).toDouble()},
            {QStringLiteral("power"), row.value(QStringLiteral("power")).toInt()},
            {QStringLiteral("batteryCharge"), charge.isNull() ? QVariant() : QVariant(charge.toDouble())}};
}

TableExportQuery tableQuery()
{
    return {QStringLiteral("status_history"), QStringLiteral("created_at"), QStringLiteral("createdAt"),
            &StatusHistoryQueryBuilder::buildQuery, &toRow};
}
} // namespace

ExportStatusHistoryServiceImpl::ExportStatusHistoryServiceImpl(std::shared_ptr<SQLiteService> sqlite,
                                                               std::shared_ptr<ExportDataService> exporter)
    : m_sqlite(std::move(sqlite)), m_exporter(std::move(exporter))
{
}

QCoro::Task<> ExportStatusHistoryServiceImpl::call(ExportType type, QList<FilterQuery> filters,
                                                   std::optional<QString> path)
{
    auto rows = std::make_shared<TablePageStream>(m_sqlite, tableQuery(), std::move(filters));
    // Held here: this service may be dropped by its screen while the export runs.
    std::shared_ptr<ExportDataService> exporter = m_exporter;
    auto exporting = exporter->call(ExportColumn::fromRecordColumns(StatusModel::columns()),
                                    ExportingTable::statusHistory, std::move(rows), type, std::move(path));
    co_await exporting;
}
