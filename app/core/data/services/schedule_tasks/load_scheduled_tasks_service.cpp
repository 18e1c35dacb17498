/*
 * Loads one page of the scheduled_tasks table by handing the options' filters, column, direction,
 * limit and page to the shared page loader, which turns each row into a ScheduledTaskListModel
 * through fromSQLite.
 */
#include "load_scheduled_tasks_service.h"

#include "core/data/services/sqlite/page_loader.h"

QCoro::Task<ListResponseModel<ScheduledTaskListModel>> LoadScheduledTasksServiceImpl::call(LoadScheduledTasksOptions o)
{
    co_return co_await loadPage<ScheduledTaskListModel>(*m_sqlite, QStringLiteral("scheduled_tasks"),
                                                        TableColumns::scheduledTasks(),
                                                        ScheduledTasksQueryBuilder::build(o.filters), o.orderBy,
                                                        o.isAsc, o.limit, o.page, &ScheduledTaskListModel::fromSQLite);
}
