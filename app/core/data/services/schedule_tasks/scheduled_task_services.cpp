/*
 * Does the database side of the scheduled tasks: add, update by id, update by scheduled time,
 * delete a list and load one for editing. Each builds its SQL, runs it through SQLiteService::run
 * and fills the TaskModel from what the database returned. Deleting a list also cancels the timers
 * through ScheduleTasksService and reloads the list. Add and update by id let database errors
 * reach the caller; update by time and the edit load turn them into none or an error text.
 */
#include "scheduled_task_services.h"

#include "schedule_tasks_service.h"

#include "core/data/services/sqlite/sqlite_service.h"
#include "core/models/errors.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/platform/clock.h"
#include "core/platform/log_categories.h"
#include "core/utils/date_formats.h"

QCoro::Task<TaskModel> AddScheduledTaskServiceImpl::call(TaskModel task, std::optional<int> minutes)
{
    // A task with no date is stored at the current time, and that time is written back into the
    // returned task.
    const QDateTime date = task.date.value_or(m_clock->now());
    const SqlStatement insert = ScheduledTasksSql::add(date, task.eventsText(minutes),
                                                       ScheduleFrequencies::label(task.frequency));
    auto inserted = m_sqlite->run([insert](SqliteDatabase &db) {
        db.execute(insert);
        return db.lastInsertRowId();
    });
    const qint64 id = co_await inserted;
    task.id = id;
    task.date = date;
    // Only a given minutes value replaces the task's own; none keeps task.minutes.
    if (minutes)
        task.minutes = minutes;
    co_return task;
}

QCoro::Task<std::optional<TaskModel>> UpdateScheduledTaskServiceImpl::call(TaskModel task, std::optional<int> minutes)
{
    // Without an id there is no row to update.
    if (!task.id)
        co_return std::nullopt;
    const QDateTime date = task.date.value_or(m_clock->now());
    SqlStatement update;
    try {
        // Errors while building the statement are logged and give none; database errors from the
        // run below are not caught.
        update = ScheduledTaskListSqlUtils::update(*task.id, date, task.eventsText(minutes),
                                                   ScheduleFrequencies::label(task.frequency));
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "task" << *task.id << "not updated:" << e.what();
        co_return std::nullopt;
    }
    auto updating = m_sqlite->run([update](SqliteDatabase &db) { return db.execute(update); });
    const int changed = co_await updating; // database errors reach the caller
    // No row with that id gives none; otherwise the task is returned with task.date as given,
    // without the current time used for an absent date.
    if (changed == 0)
        co_return std::nullopt;
    co_return task;
}

QCoro::Task<std::optional<TaskModel>> UpdateScheduledTaskByDateServiceImpl::call(TaskModel task,
                                                                                 std::optional<int> minutes)
{
    const QDateTime date = task.date.value_or(m_clock->now());
    const SqlStatement update = ScheduledTaskListSqlUtils::updateByDate(date, task.eventsText(minutes),
                                                                        ScheduleFrequencies::label(task.frequency));
    // The id lookup matches the DateFormats::scheduledTime text of the same date, and runs in the
    // same transaction as the update.
    const SqlStatement findId{QStringLiteral("SELECT id FROM scheduled_tasks WHERE date_time = ?"),
                              {DateFormats::scheduledTime(date)}};
    try {
        auto updating = m_sqlite->run([update, findId](SqliteDatabase &db) -> std::optional<qint64> {
            return db.transaction([&]() -> std::optional<qint64> {
                // When no row changed, the lookup is skipped and the result is none.
                if (db.execute(update) == 0)
                    return std::nullopt;
                const QVariant id = db.scalar(findId);
                if (!id.isValid())
                    return std::nullopt;
                return id.toLongLong();
            });
        });
        const std::optional<qint64> id = co_await updating;
        if (!id)
            co_return std::nullopt;
        task.id = *id;
        task.date = date;
        co_return task;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "task at" << date << "not updated:" << e.what();
        co_return std::nullopt;
    }
}

QCoro::Task<ListResponseModel<ScheduledTaskListModel>> DeleteScheduledTaskListServiceImpl::call(QList<qint64> ids)
{
    // An empty list skips the delete but still reloads.
    if (!ids.isEmpty()) {
        const SqlStatement remove = ScheduledTaskListSqlUtils::remove(ids);
        auto deleting = m_sqlite->run([remove](SqliteDatabase &db) { return db.execute(remove); });
        co_await deleting;
    }
    // Timers are cancelled after the rows are gone, one id at a time; an id without a timer is
    // passed over by cancelTask.
    for (qint64 id : ids)
        co_await m_scheduler->cancelTask(id);
    // The default options return every task on one page, by date_time descending.
    auto reloading = m_load->call(LoadScheduledTasksOptions{});
    co_return co_await reloading;
}

QCoro::Task<LoadEditTasksResult> LoadEditTasksServiceImpl::load(qint64 id)
{
    const SqlStatement find = ScheduledTaskListSqlUtils::findById(id);
    LoadEditTasksResult result;
    try {
        auto selecting = m_sqlite->run([find](SqliteDatabase &db) { return db.select(find); });
        const QList<QVariantMap> rows = co_await selecting;
        if (rows.isEmpty())
            throw InvalidArgumentError(QStringLiteral("id"), QStringLiteral("no task %1").arg(id));
        result.task = TaskModel::fromRow(ScheduledTaskListModel::fromSQLite(rows.first()));
    } catch (const std::exception &e) {
        // Every failure, an unreadable row included, leaves result.task as it was
        // default-constructed and sets the message with a fixed prefix.
        result.error = QStringLiteral("Erro ao carregar o evento: ") + QString::fromUtf8(e.what());
    }
    co_return result;
}
