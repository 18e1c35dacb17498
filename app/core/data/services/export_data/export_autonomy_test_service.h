#pragma once

#include "export_type.h"

#include "core/models/filter_query.h"

#include <QCoroTask>

#include <memory>

class ExportDataService;
class SQLiteService;

/** Exports the recorded autonomy tests, newest first, with the list's filters; the user picks the file. */
class ExportAutonomyTestService
{
public:
    virtual ~ExportAutonomyTestService() = default;
    [[nodiscard]] virtual QCoro::Task<> exportTable(ExportType type, QList<FilterQuery> filters = {}) = 0;
};

class ExportAutonomyTestServiceImpl final : public ExportAutonomyTestService
{
public:
    ExportAutonomyTestServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<ExportDataService> exporter);

    [[nodiscard]] QCoro::Task<> exportTable(ExportType type, QList<FilterQuery> filters = {}) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<ExportDataService> m_exporter;
};
