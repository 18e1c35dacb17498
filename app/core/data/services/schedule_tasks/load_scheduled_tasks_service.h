#pragma once

#include "core/models/filter_query.h"
#include "core/models/history_records.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class SQLiteService;

/** The named arguments of a task list load, with their defaults. */
struct LoadScheduledTasksOptions {
    QList<FilterQuery> filters = {};
    bool isAsc = false;
    std::optional<int> limit = {}; // none: every row on one page
    QString orderBy = QStringLiteral("date_time");
    int page = 1;
};

/** Pages of the scheduled tasks. */
class LoadScheduledTasksService
{
public:
    virtual ~LoadScheduledTasksService() = default;
    [[nodiscard]] virtual QCoro::Task<ListResponseModel<ScheduledTaskListModel>> call(LoadScheduledTasksOptions options) = 0;
};

class LoadScheduledTasksServiceImpl final : public LoadScheduledTasksService
{
public:
    explicit LoadScheduledTasksServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<ListResponseModel<ScheduledTaskListModel>> call(LoadScheduledTasksOptions options) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
