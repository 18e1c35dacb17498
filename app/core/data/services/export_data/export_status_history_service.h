#pragma once

#include "export_type.h"

#include "core/models/filter_query.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class ExportDataService;
class SQLiteService;

/** Exports the recorded status history with the list's filters, newest first. */
class ExportStatusHistoryService
{
public:
    virtual ~ExportStatusHistoryService() = default;
    /** `path`: the file name without extension (automatic exports); none asks the user. */
    [[nodiscard]] virtual QCoro::Task<> call(ExportType type, QList<FilterQuery> filters = {},
                                             std::optional<QString> path = std::nullopt) = 0;
};

class ExportStatusHistoryServiceImpl final : public ExportStatusHistoryService
{
public:
    ExportStatusHistoryServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<ExportDataService> exporter);

    [[nodiscard]] QCoro::Task<> call(ExportType type, QList<FilterQuery> filters = {},
                                     std::optional<QString> path = std::nullopt) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<ExportDataService> m_exporter;
};
