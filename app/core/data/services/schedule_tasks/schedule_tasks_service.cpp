/*
 * Keeps one scheduler job per stored task. The constructor starts scheduleTasksFromDatabase, which
 * loads every stored task and passes each to call; call and reschedule build the cron job through
 * createTimer and keep it with the task id in m_timers, which cancelTask and the destructor use to
 * cancel jobs. When a job fires, runTask performs the action through the event mediator, then
 * drops a one-time task's timer or computes a repeating task's next date, and writes the task back
 * through the update service.
 */
#include "schedule_tasks_service.h"

#include "load_scheduled_tasks_service.h"
#include "scheduled_task_services.h"

#include "core/data/services/event_mediator/event_mediator.h"
#include "core/models/errors.h"
#include "core/platform/clock.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/log_categories.h"

#include <QPointer>

#include <algorithm>

ScheduleTasksServiceImpl::ScheduleTasksServiceImpl(std::shared_ptr<CronScheduler> scheduler,
                                                   std::shared_ptr<LoadScheduledTasksService> load,
                                                   std::shared_ptr<UpdateScheduledTaskService> update,
                                                   std::shared_ptr<EventMediator> mediator, UpsActions actions,
                                                   std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent),
      m_scheduler(std::move(scheduler)),
      m_load(std::move(load)),
      m_update(std::move(update)),
      m_mediator(std::move(mediator)),
      m_actions(std::move(actions)),
      m_clock(std::move(clock))
{
    // The returned task is not awaited: the constructor returns while loading goes on, and
    // isLoaded turns true when it ends.
    scheduleTasksFromDatabase();
}

ScheduleTasksServiceImpl::~ScheduleTasksServiceImpl()
{
    // Cancels every job still held, since each job's callback captures this.
    for (const ScheduleTaskHelper &timer : m_timers)
        m_scheduler->cancel(timer.job);
}

QCoro::Task<> ScheduleTasksServiceImpl::scheduleTasksFromDatabase()
{
    // The QPointer tells whether the object was destroyed during an await; after that no member
    // may be touched.
    QPointer<ScheduleTasksServiceImpl> self(this);
    try {
        auto loading = m_load->call(LoadScheduledTasksOptions{});
        const ListResponseModel<ScheduledTaskListModel> rows = co_await loading;
        if (!self)
            co_return;
        const QDateTime now = m_clock->now();
        for (const ScheduledTaskListModel &row : rows.items) {
            // A throwing fromRow leaves the loop, so the remaining rows get no timer; the catch
            // below logs it.
            const TaskModel task = TaskModel::fromRow(row); // an unreadable row stops the loading here
            // A one-time task already past, or a minutes test with no minutes, gets no timer.
            if (task.frequency == ScheduleFrequency::once && task.date && *task.date < now)
                continue;
            if (task.event == ScheduleEvent::minutesTest && !task.minutes)
                continue;
            call(task, task.minutes);
        }
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "stored tasks not all scheduled:" << e.what();
    }
    // m_loaded is set after a failure too, so isLoaded means the loading ended, not that it
    // succeeded.
    if (self)
        m_loaded = true;
}

quint64 ScheduleTasksServiceImpl::createTimer(const TaskModel &task, std::optional<int> minutes)
{
    // Both optionals are dereferenced: call and reschedule check task.date and keep immediately
    // tasks out before reaching here.
    const std::optional<CronSchedule> when = TaskSchedule::cronScheduleFor(task.frequency, *task.date);
    // The task and minutes are captured by value, so the job runs with the values given at
    // scheduling time.
    return m_scheduler->schedule(*when, [this, task, minutes] { return runTask(task, minutes); });
}

void ScheduleTasksServiceImpl::call(TaskModel task, std::optional<int> minutes)
{
    if (!task.id || !task.date)
        throw InvalidArgumentError(QStringLiteral("task"), QStringLiteral("a scheduled task needs its id and date"));
    if (task.frequency == ScheduleFrequency::immediately)
        return;
    // The scheduler's job id is kept beside the task id so reschedule and cancelTask can find it.
    m_timers.push_back({*task.id, createTimer(task, minutes)});
}

void ScheduleTasksServiceImpl::reschedule(TaskModel task, std::optional<int> minutes)
{
    if (!task.id || !task.date)
        throw InvalidArgumentError(QStringLiteral("task"), QStringLiteral("a scheduled task needs its id and date"));
    // The task is validated before the lookup, so an invalid task leaves the old timer running.
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [&task](const auto &t) { return t.id == *task.id; });
    if (it == m_timers.end())
        throw StateError(QStringLiteral("No timer for task %1").arg(*task.id));
    m_scheduler->cancel(it->job);
    // Switching a task to immediately removes its timer entry; any other frequency keeps the entry
    // in place with a new job.
    if (task.frequency == ScheduleFrequency::immediately) {
        m_timers.erase(it);
        return;
    }
    it->job = createTimer(task, minutes);
}

QCoro::Task<> ScheduleTasksServiceImpl::cancelTask(qint64 id)
{
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [id](const auto &t) { return t.id == id; });
    if (it != m_timers.end()) {
        m_scheduler->cancel(it->job);
        // An unknown id is a no-op.
        std::erase_if(m_timers, [id](const auto &t) { return t.id == id; });
    }
    co_return;
}

QCoro::Task<> ScheduleTasksServiceImpl::runTask(TaskModel task, std::optional<int> minutes)
{
    QPointer<ScheduleTasksServiceImpl> self(this);
    // The mediator and update service are held as shared_ptr copies, so they stay alive through
    // the awaits even if this object is destroyed.
    const std::shared_ptr<EventMediator> mediator = m_mediator;
    const std::shared_ptr<UpdateScheduledTaskService> update = m_update;
    // Read before the action runs, so the next date is computed from the firing time, not from
    // when a slow action ended.
    const QDateTime firedAt = m_clock->now();
    // A cron field cannot hold a year: a one-time task dated another year waits for its year.
    if (task.frequency == ScheduleFrequency::once && task.date && task.date->date().year() != firedAt.date().year())
        co_return;

    qCInfo(lcEvents) << "running the scheduled task" << task.id.value_or(0) << task.eventsText(minutes);
    try {
        if (task.event == ScheduleEvent::cancel) {
            co_await mediator->cancelLastEvent();
        } else {
            // A minutes value given at scheduling time takes precedence over the task's own.
            const std::shared_ptr<BaseEvent> action = m_actions.prepare(task.event, minutes ? minutes : task.minutes);
            co_await mediator->executeEvent(action);
        }
    } catch (const std::exception &e) {
        // A failed action is only logged; the task still moves on below.
        qCWarning(lcEvents) << "scheduled task" << task.id.value_or(0) << "failed:" << e.what();
    }
    if (!self)
        co_return;

    TaskModel moved = task;
    // A one-time task loses its timer but keeps its date; a repeating task gets the next date
    // after firedAt.
    if (task.frequency == ScheduleFrequency::once) {
        co_await cancelTask(*task.id);
    } else {
        moved.date = TaskSchedule::nextExecution(firedAt, task.frequency);
    }
    try {
        // Only the stored row changes; the cron job stays as it was, and a failed write is logged.
        auto writing = update->call(moved, minutes ? minutes : task.minutes);
        co_await writing;
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "scheduled task" << task.id.value_or(0) << "not moved on:" << e.what();
    }
}
