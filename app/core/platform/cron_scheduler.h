#pragma once

#include "clock.h"
#include "cron_schedule.h"

#include <QObject>

#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>

/**
 * The application's one scheduler of periodic work. A single ticker, aligned to the boundaries of the wall-clock
 * seconds, checks every job at each second:
 * - a job runs at most once per span of its finest field (see `CronSchedule`), so a job never runs twice for the
 *   same wall-clock second, minute or day, not even when a daylight-saving change repeats an hour;
 * - a job is never run twice at once: a tick that falls due while it runs makes it run once more after it ends;
 * - seconds that pass without a tick (the process was suspended, the clock jumped) are not caught up;
 * - wall-clock times skipped by a daylight-saving change never come, so jobs fixed on them skip that day.
 * The ticker only runs while there are jobs, and only wakes at seconds where one of them can run.
 */
class CronScheduler final : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<QCoro::Task<>()>;
    using JobId = quint64;

    explicit CronScheduler(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~CronScheduler() override;

    /** Adds a job; throws std::invalid_argument for a schedule without any field. */
    JobId schedule(const CronSchedule &when, Job job);
    /** Stops a job; a run in progress finishes but is not repeated. Unknown handles are ignored. */
    void cancel(JobId id);
    [[nodiscard]] bool isScheduled(JobId id) const;
    [[nodiscard]] std::size_t jobCount() const { return m_jobs.size(); }

    /** Cancels every job and stops the ticker (release of the registry). */
    void close();

private:
    struct JobState;

    void arm();
    void onTimer();
    void tick(const QDateTime &second);
    [[nodiscard]] qint64 nextTick(qint64 second, const QDateTime &secondTime) const;
    QCoro::Task<> run(std::shared_ptr<JobState> job);

    std::shared_ptr<Clock> m_clock;
    std::map<JobId, std::shared_ptr<JobState>> m_jobs;
    JobId m_lastId = 0;
    Clock::TimerId m_timer = 0;
    qint64 m_nextTick = 0; // ms since the epoch of the second the ticker waits for
};
