#pragma once

#include "core/data/services/run_event/ups_actions.h"
#include "core/data/services/schedule_tasks/task_model.h"

#include <QObject>

#include <QCoroTask>

#include <memory>
#include <vector>

class Clock;
class CronScheduler;
class EventMediator;
class LoadScheduledTasksService;
class UpdateScheduledTaskService;

/** The timers of the stored tasks. */
class ScheduleTasksService
{
public:
    virtual ~ScheduleTasksService() = default;
    /** Creates the timer of a stored task (with id and date); an `immediately` task gets none. */
    virtual void call(TaskModel task, std::optional<int> minutes) = 0;
    /** Replaces the timer of the task with the same id, in the same place; throws StateError for an unknown id. */
    virtual void reschedule(TaskModel task, std::optional<int> minutes) = 0;
    /** Cancels and forgets the timer of that task, if any. */
    [[nodiscard]] virtual QCoro::Task<> cancelTask(qint64 id) = 0;
};

/** One task's timer: the task id and its job in the shared scheduler. */
struct ScheduleTaskHelper {
    qint64 id = 0;
    quint64 job = 0;
};

/**
 * Runs each stored task's action through the event mediator at its minute, then moves a repeating task's date on
 * (a one-time task keeps its date and loses its timer). Timers are created for the stored tasks at start-up;
 * missed runs are not caught up.
 */
class ScheduleTasksServiceImpl final : public QObject, public ScheduleTasksService
{
    Q_OBJECT

public:
    /** Starts loading the stored tasks without waiting. */
    ScheduleTasksServiceImpl(std::shared_ptr<CronScheduler> scheduler, std::shared_ptr<LoadScheduledTasksService> load,
                             std::shared_ptr<UpdateScheduledTaskService> update, std::shared_ptr<EventMediator> mediator,
                             UpsActions actions, std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~ScheduleTasksServiceImpl() override;

    void call(TaskModel task, std::optional<int> minutes) override;
    void reschedule(TaskModel task, std::optional<int> minutes) override;
    [[nodiscard]] QCoro::Task<> cancelTask(qint64 id) override;

    [[nodiscard]] const std::vector<ScheduleTaskHelper> &timers() const { return m_timers; }
    /** Completes once the stored tasks have their timers (tests). */
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

private:
    QCoro::Task<> scheduleTasksFromDatabase();
    QCoro::Task<> runTask(TaskModel task, std::optional<int> minutes);
    [[nodiscard]] quint64 createTimer(const TaskModel &task, std::optional<int> minutes);

    std::shared_ptr<CronScheduler> m_scheduler;
    std::shared_ptr<LoadScheduledTasksService> m_load;
    std::shared_ptr<UpdateScheduledTaskService> m_update;
    std::shared_ptr<EventMediator> m_mediator;
    UpsActions m_actions;
    std::shared_ptr<Clock> m_clock;
    std::vector<ScheduleTaskHelper> m_timers;
    bool m_loaded = false;
};
