/*
 * Tests task scheduling in three layers: the date arithmetic of TaskSchedule::nextExecution, the
 * parsing of stored rows by TaskModel::fromRow, and ScheduleTasksServiceImpl running on a
 * CronScheduler whose ManualClock the test moves forward. SchedulerRig wires the scheduler to a
 * fake loader, a recording updater and a real mediator. The fake's rows must be set before
 * startScheduler, because the scheduler reads them when it starts. Each advanceTo moves the clock
 * and then calls drain(), so assertions see the work that the move triggered. The last test runs
 * the SQLite-backed add, update, load and delete services against a file in a temporary directory
 * and checks that deleting also cancels the timer.
 */
#include "mediator_rig.h"

#include "core/data/services/schedule_tasks/schedule_tasks_service.h"
#include "core/data/services/schedule_tasks/scheduled_task_services.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/sqlite/statement_builders.h"
#include "core/platform/cron_scheduler.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The format includes milliseconds, so a case such as "08:30:00.250" can check that sub-second
// parts carry through. A string that does not match the format yields an invalid QDateTime.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Loader fake that ignores the options and returns every row in `rows` as one page, so the
// scheduler sees exactly these rows at start-up.
class FakeLoadTasks final : public LoadScheduledTasksService
{
public:
    QCoro::Task<ListResponseModel<ScheduledTaskListModel>> call(LoadScheduledTasksOptions) override
    {
        ListResponseModel<ScheduledTaskListModel> page;
        page.items = rows;
        page.totalCount = static_cast<int>(rows.size());
        page.totalPages = 1;
        co_return page;
    }
    // Read only when the scheduler starts, so filling it later has no effect on the timers.
    QList<ScheduledTaskListModel> rows;
};

// Update fake that keeps each task the scheduler writes back and returns it unchanged. Tests read
// the next date the scheduler computed from `written`; the minutes argument is ignored.
class RecordingUpdate final : public UpdateScheduledTaskService
{
public:
    QCoro::Task<std::optional<TaskModel>> call(TaskModel task, std::optional<int>) override
    {
        written << task;
        co_return task;
    }
    QList<TaskModel> written;
};

/** The scheduler on the shared cron scheduler, running its tasks through a real mediator. */
struct SchedulerRig {
    // Supplies the mediator, actions and device fakes (brisko, os, status) that the scheduled
    // tasks act on.
    MediatorRig base;
    std::shared_ptr<CronScheduler> cron;
    // Shared pointers let the test reach the fakes after they are handed to the scheduler.
    std::shared_ptr<FakeLoadTasks> load = std::make_shared<FakeLoadTasks>();
    std::shared_ptr<RecordingUpdate> update = std::make_shared<RecordingUpdate>();
    std::shared_ptr<ScheduleTasksServiceImpl> scheduler;

    // The manual clock is installed in base before base.start() and is also given to the cron
    // scheduler. One advanceTo therefore moves both the cron jobs and the rig's services.
    explicit SchedulerRig(const QDateTime &start)
    {
        base.clock = std::make_shared<ManualClock>(start);
        base.start();
        cron = std::make_shared<CronScheduler>(base.clock);
    }
    // Builds the scheduler over the rig's cron, fakes and clock, then drains so the start-up
    // loading has finished before the test checks timers().
    void startScheduler()
    {
        scheduler = std::make_shared<ScheduleTasksServiceImpl>(cron, load, update, base.mediator, base.actions,
                                                               base.clock);
        drain();
    }
    void advanceTo(const QDateTime &moment)
    {
        base.clock->advanceTo(moment);
        drain();
    }
};

// Builds a task with an id, event, frequency and date only; minutes stay unset, and tests that
// need a minute count pass it as the second argument to call.
TaskModel task(qint64 id, ScheduleEvent event, ScheduleFrequency frequency, const QDateTime &date)
{
    TaskModel t;
    t.id = id;
    t.event = event;
    t.frequency = frequency;
    t.date = date;
    return t;
}

} // namespace

// Cases on a month's last day land on the next month's last day (Jan 31 to Feb 28, or to Feb 29 in
// 2024; Apr 30 to May 31). January 30 instead spills into March by the days February lacks:
// 2025-01-30 becomes Mar 2, and 2024-01-30 becomes Mar 1. Once and immediately have no next run.
TEST(TaskSchedule, NextExecution)
{
    struct Case {
        const char *from;
        ScheduleFrequency frequency;
        const char *expected; // nullptr: none
    };
    const Case cases[] = {
        {"2025-03-05 08:30:00.250", ScheduleFrequency::daily, "2025-03-06 08:30:00.250"},
        {"2025-12-31 23:59:00.000", ScheduleFrequency::daily, "2026-01-01 23:59:00.000"},
        {"2025-03-05 08:30:00.000", ScheduleFrequency::weekly, "2025-03-12 08:30:00.000"},
        {"2025-01-31 08:30:00.000", ScheduleFrequency::monthly, "2025-02-28 08:30:00.000"},
        {"2024-01-31 08:30:00.000", ScheduleFrequency::monthly, "2024-02-29 08:30:00.000"},
        {"2025-01-30 08:30:00.000", ScheduleFrequency::monthly, "2025-03-02 08:30:00.000"},
        {"2024-01-30 08:30:00.000", ScheduleFrequency::monthly, "2024-03-01 08:30:00.000"},
        {"2025-03-31 08:30:00.000", ScheduleFrequency::monthly, "2025-04-30 08:30:00.000"},
        {"2025-04-30 08:30:00.000", ScheduleFrequency::monthly, "2025-05-31 08:30:00.000"},
        {"2025-03-15 08:30:00.000", ScheduleFrequency::monthly, "2025-04-15 08:30:00.000"},
        {"2025-12-31 08:30:00.000", ScheduleFrequency::monthly, "2026-01-31 08:30:00.000"},
        {"2025-03-05 08:30:00.000", ScheduleFrequency::once, nullptr},
        {"2025-03-05 08:30:00.000", ScheduleFrequency::immediately, nullptr},
    };
    for (const Case &c : cases) {
        // Labels each failure with its start text and frequency name, since all cases share one
        // test.
        SCOPED_TRACE(std::string(c.from) + " " + ScheduleFrequencies::name(c.frequency).toStdString());
        const auto next = TaskSchedule::nextExecution(at(c.from), c.frequency);
        if (c.expected) {
            // ASSERT ends the whole test, not just this case, so a missing value is never
            // dereferenced on the next line.
            ASSERT_TRUE(next.has_value());
            EXPECT_EQ(*next, at(c.expected));
        } else {
            EXPECT_FALSE(next.has_value());
        }
    }
}

// A row is (id, date, event label, frequency label). The minute count comes from the label's
// parentheses: "(12m)" gives 12, while "(m)" gives minutesTest with no minutes. "(10s)" reads as
// quickTest, not as a minutes test.
TEST(TaskModel, ReadingAStoredRowBack)
{
    struct Case {
        const char *events;
        const char *frequency;
        ScheduleEvent event;
        std::optional<int> minutes;
        ScheduleFrequency expectedFrequency;
    };
    const Case cases[] = {
        {"Teste bateria (12m)", "Diariamente", ScheduleEvent::minutesTest, 12, ScheduleFrequency::daily},
        {"Teste bateria (m)", "Uma vez", ScheduleEvent::minutesTest, std::nullopt, ScheduleFrequency::once},
        {"Bipe", "Semanalmente", ScheduleEvent::enableBeep, std::nullopt, ScheduleFrequency::weekly},
        {"Desligar PC + Reiniciar UPS", "Mensalmente", ScheduleEvent::shutdownPCAndRestartNobreak, std::nullopt,
         ScheduleFrequency::monthly},
        {"Teste bateria (10s)", "Imediatamente", ScheduleEvent::quickTest, std::nullopt, ScheduleFrequency::immediately},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.events);
        const TaskModel t = TaskModel::fromRow({7, at("2025-03-05 08:30:00.000"), QString::fromUtf8(c.events),
                                                QString::fromUtf8(c.frequency)});
        EXPECT_EQ(t.event, c.event);
        EXPECT_EQ(t.minutes, c.minutes);
        EXPECT_EQ(t.frequency, c.expectedFrequency);
        EXPECT_EQ(t.id, 7);
    }
    // Each of these two rows has one label that no case above uses, and fromRow throws
    // InvalidArgumentError instead of returning a task.
    EXPECT_THROW((void)TaskModel::fromRow({1, QDateTime(), QStringLiteral("Lavar louça"), QStringLiteral("Uma vez")}),
                 InvalidArgumentError);
    EXPECT_THROW((void)TaskModel::fromRow({1, QDateTime(), QStringLiteral("Bipe"), QStringLiteral("Sempre")}),
                 InvalidArgumentError);
}

TEST(TaskScheduler, ADailyTaskRunsEveryDayAndMovesItsDateOn)
{
    // The clock starts half an hour before the task, so the first advance checks that nothing
    // fires one second early.
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    rig.startScheduler();
    rig.scheduler->call(task(1, ScheduleEvent::disableBeep, ScheduleFrequency::daily, localTime(2025, 3, 5, 8, 30)),
                        std::nullopt);
    rig.advanceTo(localTime(2025, 3, 5, 8, 29, 59));
    EXPECT_TRUE(rig.base.brisko->sent.isEmpty());
    rig.advanceTo(localTime(2025, 3, 5, 8, 31));
    // Firing writes the task back with its next date. That date is derived from the stored 08:30
    // and not from the 08:31 firing moment, which is why the seconds must be zero.
    EXPECT_EQ(rig.base.brisko->sent, QStringList{"Q"}); // the beeper was on: switched off
    ASSERT_EQ(rig.update->written.size(), 1);
    const QDateTime next = *rig.update->written[0].date;
    EXPECT_EQ(next.date(), QDate(2025, 3, 6));
    EXPECT_EQ(next.time().hour(), 8);
    EXPECT_EQ(next.time().minute(), 30);
    EXPECT_LT(next.time().second(), 1);

    // The second run moves the date on from the written Mar 6 to Mar 7, so each run steps from the
    // previous date.
    rig.advanceTo(localTime(2025, 3, 6, 8, 31));
    ASSERT_EQ(rig.update->written.size(), 2);
    EXPECT_EQ(rig.update->written[1].date->date(), QDate(2025, 3, 7));
}

// The written date is clamped to Feb 28, yet crossing Feb 28 08:30 up to Mar 30 fires nothing. The
// timer follows the 31st, and the next run is Mar 31, which writes Apr 30. Each run sends "S01".
TEST(TaskScheduler, AMonthlyTaskFromTheThirtyFirstRunsOnlyOnMonthsThatHaveIt)
{
    SchedulerRig rig(localTime(2025, 1, 31, 8, 0));
    rig.startScheduler();
    rig.scheduler->call(task(1, ScheduleEvent::shutdownUPS, ScheduleFrequency::monthly, localTime(2025, 1, 31, 8, 30)),
                        std::nullopt);
    rig.advanceTo(localTime(2025, 1, 31, 8, 31));
    ASSERT_EQ(rig.update->written.size(), 1);
    EXPECT_EQ(rig.update->written[0].date->date(), QDate(2025, 2, 28));
    rig.advanceTo(localTime(2025, 3, 30, 23, 0));
    EXPECT_EQ(rig.update->written.size(), 1);
    rig.advanceTo(localTime(2025, 3, 31, 8, 31));
    ASSERT_EQ(rig.update->written.size(), 2);
    EXPECT_EQ(rig.update->written[1].date->date(), QDate(2025, 4, 30));
    EXPECT_EQ(rig.base.brisko->sent, (QStringList{"S01", "S01"}));
}

// The clock passes the same day and time one year early. Nothing runs and the timer stays, so the
// timer matches the year as well.
TEST(TaskScheduler, AOneTimeTaskOfNextYearWaitsForItsYear)
{
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    rig.startScheduler();
    rig.scheduler->call(task(1, ScheduleEvent::quickTest, ScheduleFrequency::once, localTime(2026, 3, 5, 8, 30)),
                        std::nullopt);
    rig.advanceTo(localTime(2025, 3, 5, 8, 31));
    EXPECT_TRUE(rig.base.brisko->sent.isEmpty());
    EXPECT_TRUE(rig.update->written.isEmpty());
    EXPECT_EQ(rig.scheduler->timers().size(), 1u);
}

// A one-time task writes itself back with its own date unchanged and its timer is dropped; the
// shutdown asks the operating system for a 60 delay.
TEST(TaskScheduler, AOneTimeTaskRunsOnceKeepsItsDateAndLosesItsTimer)
{
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    rig.startScheduler();
    rig.scheduler->call(task(4, ScheduleEvent::shutdownPC, ScheduleFrequency::once, localTime(2025, 3, 5, 8, 30)),
                        std::nullopt);
    rig.advanceTo(localTime(2025, 3, 5, 8, 31));
    EXPECT_EQ(rig.base.os->calls, QStringList{"shutdown 60"});
    ASSERT_EQ(rig.update->written.size(), 1);
    EXPECT_EQ(*rig.update->written[0].date, localTime(2025, 3, 5, 8, 30));
    EXPECT_TRUE(rig.scheduler->timers().empty());
}

// Task 1 is cancelled and task 2 is moved to 10:00. Task 2 stays first in timers() and the cron
// holds two jobs, not three, so rescheduling replaces the job in place. Rescheduling an id with no
// timer (9) throws StateError.
TEST(TaskScheduler, ACancelledTimerNeverFiresAndRescheduleKeepsThePlace)
{
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    rig.startScheduler();
    rig.scheduler->call(task(1, ScheduleEvent::quickTest, ScheduleFrequency::daily, localTime(2025, 3, 5, 8, 30)), {});
    rig.scheduler->call(task(2, ScheduleEvent::shutdownUPS, ScheduleFrequency::daily, localTime(2025, 3, 5, 9, 0)), {});
    rig.scheduler->call(task(3, ScheduleEvent::restartUPS, ScheduleFrequency::daily, localTime(2025, 3, 5, 9, 30)), {});
    finish(rig.scheduler->cancelTask(1));
    rig.scheduler->reschedule(task(2, ScheduleEvent::restartUPS, ScheduleFrequency::daily, localTime(2025, 3, 5, 10, 0)), {});
    ASSERT_EQ(rig.scheduler->timers().size(), 2u);
    EXPECT_EQ(rig.scheduler->timers()[0].id, 2);
    EXPECT_EQ(rig.cron->jobCount(), 2u);
    EXPECT_THROW(rig.scheduler->reschedule(task(9, ScheduleEvent::quickTest, ScheduleFrequency::daily,
                                                localTime(2025, 3, 5, 10, 0)), {}),
                 StateError);

    // By 09:05 the cancelled 08:30 task and task 2's old 09:00 slot would both have passed, and
    // neither fires.
    rig.advanceTo(localTime(2025, 3, 5, 9, 5));
    EXPECT_TRUE(rig.base.brisko->sent.isEmpty());
    rig.advanceTo(localTime(2025, 3, 5, 9, 31));
    // Only task 3 has fired by 09:31, since task 2 now waits for 10:00.
    EXPECT_EQ(rig.base.brisko->sent, QStringList{"S01R0001"});
}

TEST(TaskScheduler, StoredTasksGetTheirTimersAtStartUp)
{
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    // Row 4 reads as a minutes test with no minute count and gets no timer. Row 6's event label is
    // unknown, and row 7 is never reached although its labels are readable.
    rig.load->rows = {
        {1, localTime(2025, 3, 4, 8, 30), QStringLiteral("Desligar PC"), QStringLiteral("Uma vez")}, // past: skipped
        {2, localTime(2025, 3, 5, 8, 30), QStringLiteral("Bipe"), QStringLiteral("Diariamente")},
        {3, localTime(2025, 3, 5, 9, 30), QStringLiteral("Bipe"), QStringLiteral("Diariamente")},
        {4, localTime(2025, 3, 5, 9, 45), QStringLiteral("Teste bateria (m)"), QStringLiteral("Diariamente")},
        {5, localTime(2025, 3, 5, 9, 50), QStringLiteral("Teste bateria (3m)"), QStringLiteral("Uma vez")},
        {6, localTime(2025, 3, 5, 9, 55), QStringLiteral("Lavar louça"), QStringLiteral("Diariamente")},
        {7, localTime(2025, 3, 5, 9, 59), QStringLiteral("Desligar UPS"), QStringLiteral("Diariamente")},
    };
    rig.startScheduler();
    ASSERT_TRUE(rig.scheduler->isLoaded());
    std::vector<qint64> ids;
    for (const auto &t : rig.scheduler->timers())
        ids.push_back(t.id);
    // isLoaded is still true after the load stopped early.
    EXPECT_EQ(ids, (std::vector<qint64>{2, 3, 5})); // an unreadable row stops the loading

    // Both "Bipe" tasks read back as switching the beeper on: with the beeper off, each sends the toggle.
    rig.base.status->latest = reading(StatusModel::kBeeperDisabledBit);
    rig.advanceTo(localTime(2025, 3, 5, 8, 31));
    EXPECT_EQ(rig.base.brisko->sent, QStringList{"Q"});
    rig.advanceTo(localTime(2025, 3, 5, 9, 31));
    EXPECT_EQ(rig.base.brisko->sent, (QStringList{"Q", "Q"}));
    // Row 5's "(3m)" becomes the command "T03".
    rig.advanceTo(localTime(2025, 3, 5, 9, 51));
    EXPECT_EQ(rig.base.brisko->sent.last(), QStringLiteral("T03"));
}

TEST(ScheduledTaskServices, StoreUpdateAndDeleteTasksInTheDatabase)
{
    QTemporaryDir dir;
    // The database lives in a temporary directory, so every run starts from an empty file.
    auto sqlite = std::make_shared<SQLiteService>(dir.filePath(QStringLiteral("voltara.db")));
    auto clock = std::make_shared<ManualClock>(localTime(2025, 3, 5, 8, 0));
    AddScheduledTaskServiceImpl add(sqlite, clock);
    UpdateScheduledTaskServiceImpl update(sqlite, clock);
    UpdateScheduledTaskByDateServiceImpl updateByDate(sqlite, clock);
    LoadEditTasksServiceImpl loadEdit(sqlite);
    auto load = std::make_shared<LoadScheduledTasksServiceImpl>(sqlite);

    TaskModel minutes = task(0, ScheduleEvent::minutesTest, ScheduleFrequency::weekly, localTime(2025, 3, 6, 8, 30));
    // task() always sets an id; clearing it lets add assign the row's id.
    minutes.id.reset();
    // finish runs the coroutine to its end; 7 is the minute count stored with the minutes test.
    const TaskModel stored = finish(add.call(minutes, 7));
    ASSERT_TRUE(stored.id.has_value());
    LoadEditTasksResult loaded = finish(loadEdit.load(*stored.id));
    ASSERT_TRUE(loaded.task.has_value());
    EXPECT_EQ(loaded.task->event, ScheduleEvent::minutesTest);
    EXPECT_EQ(loaded.task->minutes, 7);
    EXPECT_EQ(loaded.task->frequency, ScheduleFrequency::weekly);
    EXPECT_EQ(*loaded.task->date, localTime(2025, 3, 6, 8, 30));

    // The same date twice is refused by the table.
    TaskModel clash = task(0, ScheduleEvent::quickTest, ScheduleFrequency::once, localTime(2025, 3, 6, 8, 30));
    clash.id.reset();
    EXPECT_THROW(finish(add.call(clash, std::nullopt)), SqliteError);
    // updateByDate finds the stored row by its date and overwrites it, returning that row's id. A
    // date with no row gives an empty result instead of an insert.
    const auto byDate = finish(updateByDate.call(clash, std::nullopt));
    ASSERT_TRUE(byDate.has_value());
    EXPECT_EQ(byDate->id, stored.id);
    EXPECT_EQ(finish(loadEdit.load(*stored.id)).task->event, ScheduleEvent::quickTest);
    EXPECT_FALSE(finish(updateByDate.call(task(0, ScheduleEvent::quickTest, ScheduleFrequency::once,
                                               localTime(2030, 1, 1, 0, 0)), std::nullopt))
                     .has_value());

    // update matches by id: a moved date is accepted, and an unknown id (999) gives an empty
    // result.
    const auto moved = finish(update.call(stored.copyWith(localTime(2025, 3, 13, 8, 30)), 7));
    ASSERT_TRUE(moved.has_value());
    EXPECT_FALSE(finish(update.call(task(999, ScheduleEvent::quickTest, ScheduleFrequency::once,
                                         localTime(2025, 3, 13, 9, 0)), std::nullopt))
                     .has_value());

    // Deleting cancels the timer as well.
    SchedulerRig rig(localTime(2025, 3, 5, 8, 0));
    rig.startScheduler();
    // Registers a timer for the stored task, so the delete below can be seen to cancel it.
    rig.scheduler->call(*moved, 7);
    DeleteScheduledTaskListServiceImpl remove(sqlite, rig.scheduler, load);
    // The delete also cancels the scheduler's timer for the id. The returned page is empty because
    // the only stored row is gone.
    const auto page = finish(remove.call({*stored.id}));
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_TRUE(rig.scheduler->timers().empty());
    EXPECT_EQ(rig.cron->jobCount(), 0u);
    // A missing row is reported through the result's error text rather than by an exception.
    EXPECT_TRUE(finish(loadEdit.load(*stored.id)).error.startsWith(QStringLiteral("Erro ao carregar o evento: ")));
}
