/*
 * Deletes the scheduled task row whose time matches the given date, using the statement builder,
 * and reports whether any row was removed.
 */
#include "delete_scheduled_task_by_date_service.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"

QCoro::Task<bool> DeleteScheduledTaskByDateServiceImpl::call(QDateTime dateTime)
{
    const SqlStatement remove = ScheduledTaskListSqlUtils::deleteByDate(dateTime);
    // The changed-row count is compared with zero, so a date that matches no row gives false.
    auto deleted = m_sqlite->run([remove](SqliteDatabase &db) { return db.execute(remove) > 0; });
    co_return co_await deleted;
}
