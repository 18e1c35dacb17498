#pragma once

#include "clock.h"

#include <QPointer>

#include <map>
#include <unordered_map>

/**
 * Virtual time for tests. Time stands still until `advance()`, which fires every timer that falls due in time
 * order (ties in the order they were started), with `now()` standing at each timer's due moment while it runs.
 * Coroutines sleeping on this clock resume inside `advance()`.
 */
class ManualClock final : public Clock
{
public:
    /** Starts at `start`, keeping its time zone (a `QTimeZone` makes tests independent of the machine's). */
    explicit ManualClock(QDateTime start);

    [[nodiscard]] QDateTime now() const override;
    TimerId singleShot(Duration delay, QObject *context, std::function<void()> fn) override;
    TimerId periodic(Duration interval, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    void advance(Duration by);
    /** Advances to `moment`; a moment in the past is ignored. */
    void advanceTo(const QDateTime &moment);
    /**
     * Moves time on without firing anything, as when the process is suspended or its loop is blocked:
     * timers that fall due meanwhile fire late, at the next `advance()`.
     */
    void stall(Duration by);

    [[nodiscard]] std::size_t pendingTimers() const { return m_timers.size(); }

private:
    struct Timer {
        qint64 due = 0;
        quint64 order = 0;
        qint64 interval = 0; // 0 for a one-shot timer
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    TimerId add(qint64 delay, qint64 interval, QObject *context, std::function<void()> fn);

    QDateTime m_origin;
    qint64 m_now = 0; // ms since the epoch
    TimerId m_lastId = 0;
    quint64 m_lastOrder = 0;
    std::unordered_map<TimerId, Timer> m_timers;
    std::map<std::pair<qint64, quint64>, TimerId> m_queue; // (due, order) -> timer
};
