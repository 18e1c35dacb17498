#pragma once

#include "core/data/services/schedule_tasks/load_scheduled_tasks_service.h"
#include "core/data/services/schedule_tasks/task_model.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class ScheduleTasksService;
class SQLiteService;

/** Stores a new task. */
class AddScheduledTaskService
{
public:
    virtual ~AddScheduledTaskService() = default;
    /** The task with its new row id; its date is now when it has none. A date already taken throws the UNIQUE
     *  SqliteError. */
    [[nodiscard]] virtual QCoro::Task<TaskModel> call(TaskModel task, std::optional<int> minutes) = 0;
};

class AddScheduledTaskServiceImpl final : public AddScheduledTaskService
{
public:
    AddScheduledTaskServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<Clock> clock)
        : m_sqlite(std::move(sqlite)), m_clock(std::move(clock))
    {
    }
    [[nodiscard]] QCoro::Task<TaskModel> call(TaskModel task, std::optional<int> minutes) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<Clock> m_clock;
};

/** Rewrites the stored task with the task's id. */
class UpdateScheduledTaskService
{
public:
    virtual ~UpdateScheduledTaskService() = default;
    /** The task when a row changed, else none. A database error is passed on; any other error gives none. */
    [[nodiscard]] virtual QCoro::Task<std::optional<TaskModel>> call(TaskModel task, std::optional<int> minutes) = 0;
};

class UpdateScheduledTaskServiceImpl final : public UpdateScheduledTaskService
{
public:
    UpdateScheduledTaskServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<Clock> clock)
        : m_sqlite(std::move(sqlite)), m_clock(std::move(clock))
    {
    }
    [[nodiscard]] QCoro::Task<std::optional<TaskModel>> call(TaskModel task, std::optional<int> minutes) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<Clock> m_clock;
};

/** Rewrites the stored task that has exactly the task's date. */
class UpdateScheduledTaskByDateService
{
public:
    virtual ~UpdateScheduledTaskByDateService() = default;
    /** The task with the id of the rewritten row; none when no row matched or on any error. */
    [[nodiscard]] virtual QCoro::Task<std::optional<TaskModel>> call(TaskModel task, std::optional<int> minutes) = 0;
};

class UpdateScheduledTaskByDateServiceImpl final : public UpdateScheduledTaskByDateService
{
public:
    UpdateScheduledTaskByDateServiceImpl(std::shared_ptr<SQLiteService> sqlite, std::shared_ptr<Clock> clock)
        : m_sqlite(std::move(sqlite)), m_clock(std::move(clock))
    {
    }
    [[nodiscard]] QCoro::Task<std::optional<TaskModel>> call(TaskModel task, std::optional<int> minutes) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<Clock> m_clock;
};

/** Deletes tasks, cancels their timers and reloads the list. */
class DeleteScheduledTaskListService
{
public:
    virtual ~DeleteScheduledTaskListService() = default;
    [[nodiscard]] virtual QCoro::Task<ListResponseModel<ScheduledTaskListModel>> call(QList<qint64> ids) = 0;
};

class DeleteScheduledTaskListServiceImpl final : public DeleteScheduledTaskListService
{
public:
    DeleteScheduledTaskListServiceImpl(std::shared_ptr<SQLiteService> sqlite,
                                       std::shared_ptr<ScheduleTasksService> scheduler,
                                       std::shared_ptr<LoadScheduledTasksService> load)
        : m_sqlite(std::move(sqlite)), m_scheduler(std::move(scheduler)), m_load(std::move(load))
    {
    }
    [[nodiscard]] QCoro::Task<ListResponseModel<ScheduledTaskListModel>> call(QList<qint64> ids) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
    std::shared_ptr<ScheduleTasksService> m_scheduler;
    std::shared_ptr<LoadScheduledTasksService> m_load;
};

/** A stored task read back for the editing screen, or the text of why it could not be. */
struct LoadEditTasksResult {
    std::optional<TaskModel> task;
    QString error; // "Erro ao carregar o evento: " and the cause
};

class LoadEditTasksService
{
public:
    virtual ~LoadEditTasksService() = default;
    [[nodiscard]] virtual QCoro::Task<LoadEditTasksResult> load(qint64 id) = 0;
};

class LoadEditTasksServiceImpl final : public LoadEditTasksService
{
public:
    explicit LoadEditTasksServiceImpl(std::shared_ptr<SQLiteService> sqlite) : m_sqlite(std::move(sqlite)) {}
    [[nodiscard]] QCoro::Task<LoadEditTasksResult> load(qint64 id) override;

private:
    std::shared_ptr<SQLiteService> m_sqlite;
};
