/*
 * This clock reports the system's local time and runs one precise QTimer per timer id. Each QTimer
 * is a child of the clock and is held in a map of guarded pointers. start() routes both the
 * timeout and the destruction of the context to cancel(), which stops the timer, schedules its
 * deletion and forgets its id.
 */
#include "system_clock.h"

#include <algorithm>

SystemClock::SystemClock(QObject *parent) : QObject(parent) {}

SystemClock::~SystemClock() = default; // timers are children and go with us

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock::TimerId SystemClock::singleShot(Duration delay, QObject *context, std::function<void()> fn)
{
    return start(delay, true, context, std::move(fn));
}

Clock::TimerId SystemClock::periodic(Duration interval, QObject *context, std::function<void()> fn)
{
    // Periodic intervals below 1 ms are raised to 1, so a zero interval cannot make the timer fire
    // on every pass of the event loop.
    return start(std::max(interval, Duration(1)), false, context, std::move(fn));
}

Clock::TimerId SystemClock::start(Duration interval, bool once, QObject *context, std::function<void()> fn)
{
    const TimerId id = ++m_lastId;
    auto *timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(once);
    timer->setInterval(std::max(interval, Duration(0)));
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    connect(timer, &QTimer::timeout, this, [this, id, once, guard, hasContext, fn = std::move(fn)] {
        if (hasContext && !guard) {
            cancel(id);
            return;
        }
        // A one-shot timer is cancelled before its callback runs, so its id is already gone if the
        // callback starts or cancels timers. deleteLater() keeps the QTimer alive until this slot
        // returns.
        if (once) {
            cancel(id);
        }
        fn();
    });
    if (context) {
        // The timer is the context of this connection, so the connection disappears when a normal
        // cancel() deletes the timer.
        connect(context, &QObject::destroyed, timer, [this, id] { cancel(id); });
    }
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void SystemClock::cancel(TimerId id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    if (QTimer *timer = it->second) {
        timer->stop();
        timer->deleteLater();
    }
    m_timers.erase(it);
}
