/*
 * Virtual time is held as milliseconds since the epoch, and now() rebuilds it from the start
 * QDateTime so its time zone carries over. Each timer lives in a map keyed by id and in a queue
 * ordered by (due, start order). add() fills both, and cancel() removes from both. advance() pops
 * the queue in order and moves the time to each due moment before that timer's callback runs.
 */
#include "manual_clock.h"

#include <algorithm>

ManualClock::ManualClock(QDateTime start) : m_origin(std::move(start)), m_now(m_origin.toMSecsSinceEpoch()) {}

QDateTime ManualClock::now() const
{
    return m_origin.addMSecs(m_now - m_origin.toMSecsSinceEpoch());
}

Clock::TimerId ManualClock::singleShot(Duration delay, QObject *context, std::function<void()> fn)
{
    return add(std::max<qint64>(delay.count(), 0), 0, context, std::move(fn));
}

Clock::TimerId ManualClock::periodic(Duration interval, QObject *context, std::function<void()> fn)
{
    // Intervals below 1 ms are raised to 1, so a periodic timer can never fall due again at the
    // same moment and loop forever inside advance().
    const qint64 ms = std::max<qint64>(interval.count(), 1);
    return add(ms, ms, context, std::move(fn));
}

Clock::TimerId ManualClock::add(qint64 delay, qint64 interval, QObject *context, std::function<void()> fn)
{
    const TimerId id = ++m_lastId;
    // hasContext records whether a context was given. Later, a destroyed context (QPointer now
    // null) can then be told apart from a timer that never had one.
    Timer timer{m_now + delay, ++m_lastOrder, interval, context != nullptr, context, std::move(fn)};
    m_queue.emplace(std::make_pair(timer.due, timer.order), id);
    m_timers.emplace(id, std::move(timer));
    return id;
}

void ManualClock::cancel(TimerId id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    m_queue.erase({it->second.due, it->second.order});
    m_timers.erase(it);
}

void ManualClock::advance(Duration by)
{
    const qint64 target = m_now + std::max<qint64>(by.count(), 0);
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        const auto [key, id] = *m_queue.begin();
        m_queue.erase(m_queue.begin());
        auto it = m_timers.find(id);
        Timer &timer = it->second;
        // If stall() has already moved time past the due moment, the timer fires at the current
        // time. Example: a 1000 ms periodic timer due at 1000, stalled to 1300, fires at 1300 and
        // is next due at 2300.
        m_now = std::max(m_now, key.first); // late after a stall: fires now

        if (timer.hasContext && !timer.context) {
            m_timers.erase(it);
            continue;
        }
        // Copy the callback: it may cancel its own timer or start others.
        std::function<void()> fn = timer.fn;
        // The timer is requeued or erased before the copied callback runs, so the callback may
        // cancel this id or start new timers without touching a stale entry.
        if (timer.interval > 0) {
            timer.due = m_now + timer.interval;
            timer.order = ++m_lastOrder;
            m_queue.emplace(std::make_pair(timer.due, timer.order), id);
        } else {
            m_timers.erase(it);
        }
        fn();
    }
    // Callbacks see now() at their own due moment. The clock reaches the target only after the
    // last of them has run.
    m_now = target;
}

void ManualClock::advanceTo(const QDateTime &moment)
{
    advance(Duration(std::max<qint64>(moment.toMSecsSinceEpoch() - m_now, 0)));
}

void ManualClock::stall(Duration by)
{
    m_now += std::max<qint64>(by.count(), 0);
}
