#include "cron_scheduler.h"

#include "log_categories.h"

#include <QPointer>

#include <stdexcept>
#include <vector>

struct CronScheduler::JobState {
    JobId id = 0;
    CronSchedule when;
    Job job;
    std::optional<qint64> lastPeriod;
    bool running = false;
    bool pending = false;
    bool cancelled = false;
};

namespace {
constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond; // local minute boundaries fall on epoch minutes in every current zone

qint64 floorToSecond(qint64 ms)
{
    return ms - ((ms % kSecond) + kSecond) % kSecond;
}
} // namespace

CronScheduler::CronScheduler(std::shared_ptr<Clock> clock, QObject *parent) : QObject(parent), m_clock(std::move(clock))
{
}

CronScheduler::~CronScheduler()
{
    close();
}

CronScheduler::JobId CronScheduler::schedule(const CronSchedule &when, Job job)
{
    if (when.isEmpty()) {
        throw std::invalid_argument("CronScheduler::schedule: the schedule has no field");
    }
    auto state = std::make_shared<JobState>();
    state->id = ++m_lastId;
    state->when = when;
    state->job = std::move(job);
    m_jobs.emplace(state->id, state);
    qCDebug(lcCron) << "job" << state->id << "scheduled at" << when.toString();
    // The new job may be due sooner than the tick the ticker waits for.
    const QDateTime now = m_clock->now();
    const qint64 next = nextTick(floorToSecond(now.toMSecsSinceEpoch()), now);
    if (m_timer == 0 || next < m_nextTick) {
        if (m_timer != 0) {
            m_clock->cancel(m_timer);
        }
        m_nextTick = next;
        arm();
    }
    return state->id;
}

void CronScheduler::cancel(JobId id)
{
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end()) {
        return;
    }
    it->second->cancelled = true;
    m_jobs.erase(it);
    qCDebug(lcCron) << "job" << id << "cancelled";
    if (m_jobs.empty() && m_timer != 0) {
        m_clock->cancel(m_timer);
        m_timer = 0;
    }
}

bool CronScheduler::isScheduled(JobId id) const
{
    return m_jobs.contains(id);
}

void CronScheduler::close()
{
    for (auto &[id, job] : m_jobs) {
        job->cancelled = true;
    }
    m_jobs.clear();
    if (m_timer != 0) {
        m_clock->cancel(m_timer);
        m_timer = 0;
    }
}

void CronScheduler::arm()
{
    const qint64 now = m_clock->now().toMSecsSinceEpoch();
    m_timer = m_clock->singleShot(Clock::Duration(std::max<qint64>(m_nextTick - now, 0)), this, [this] { onTimer(); });
}

void CronScheduler::onTimer()
{
    m_timer = 0;
    const QDateTime now = m_clock->now();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    if (nowMs >= m_nextTick) {
        // Late by more than a second: the seconds in between are dropped, not caught up.
        const qint64 second = nowMs - m_nextTick >= kSecond ? floorToSecond(nowMs) : m_nextTick;
        const QDateTime secondTime = now.addMSecs(second - nowMs);
        tick(secondTime);
        m_nextTick = nextTick(second, secondTime);
    }
    // A timer that fired early (timers run on a monotonic clock) simply waits for the rest of the second.
    if (!m_jobs.empty() && m_timer == 0) {
        arm();
    }
}

qint64 CronScheduler::nextTick(qint64 second, const QDateTime &secondTime) const
{
    // Wake only at seconds where some job can run: every second for a job with a seconds field and for a day-level
    // job that has not run yet today; otherwise at the next minute boundary, where every other job's matches lie.
    const qint64 following = second + kSecond;
    const QDateTime followingTime = secondTime.addMSecs(kSecond);
    const QDate date = followingTime.date();
    const QTime time = followingTime.time();
    for (const auto &[id, job] : m_jobs) {
        switch (job->when.granularity()) {
        case CronSchedule::Granularity::second:
            return following;
        case CronSchedule::Granularity::day:
            if (job->lastPeriod != job->when.periodKey(date, time)) {
                return following;
            }
            break;
        case CronSchedule::Granularity::minute:
        case CronSchedule::Granularity::hour:
            break;
        }
    }
    return second - ((second % kMinute) + kMinute) % kMinute + kMinute;
}

void CronScheduler::tick(const QDateTime &second)
{
    const QDate date = second.date();
    const QTime time = second.time();
    std::vector<std::shared_ptr<JobState>> due;
    for (const auto &[id, job] : m_jobs) {
        if (!job->when.matches(date, time)) {
            continue;
        }
        const qint64 period = job->when.periodKey(date, time);
        if (job->lastPeriod == period) {
            continue;
        }
        job->lastPeriod = period;
        due.push_back(job);
    }
    // Jobs may schedule or cancel jobs while they run: work on the list taken above.
    for (const auto &job : due) {
        if (job->cancelled) {
            continue;
        }
        if (job->running) {
            job->pending = true;
        } else {
            run(job);
        }
    }
}

QCoro::Task<> CronScheduler::run(std::shared_ptr<JobState> job)
{
    job->running = true;
    do {
        job->pending = false;
        try {
            co_await job->job();
        } catch (const std::exception &e) {
            qCWarning(lcCron) << "job" << job->id << "failed:" << e.what();
        } catch (...) {
            qCWarning(lcCron) << "job" << job->id << "failed";
        }
    } while (job->pending && !job->cancelled);
    job->running = false;
}
