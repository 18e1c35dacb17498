#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <coroutine>
#include <functional>

class Clock;

/** What `co_await clock.sleep(d)` suspends on: resumes the coroutine from a one-shot timer of the clock. */
class SleepAwaitable
{
public:
    SleepAwaitable(Clock &clock, std::chrono::milliseconds delay) : m_clock(clock), m_delay(delay) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}

private:
    Clock &m_clock;
    std::chrono::milliseconds m_delay;
};

/**
 * The one source of time: the local wall clock and every timer of the application.
 * Nothing else reads the system time or starts a timer, so tests can run all of it in virtual time.
 */
class Clock
{
public:
    using Duration = std::chrono::milliseconds;
    using TimerId = quint64;

    virtual ~Clock() = default;

    /** Local wall-clock time. */
    [[nodiscard]] virtual QDateTime now() const = 0;

    /** Calls `fn` once after `delay`. When `context` is given and dies first, the call is dropped. */
    virtual TimerId singleShot(Duration delay, QObject *context, std::function<void()> fn) = 0;

    /** Calls `fn` every `interval` (at least 1 ms) until cancelled or `context` dies. */
    virtual TimerId periodic(Duration interval, QObject *context, std::function<void()> fn) = 0;

    /** Cancels a timer; unknown or finished timers are ignored. */
    virtual void cancel(TimerId id) = 0;

    [[nodiscard]] SleepAwaitable sleep(Duration delay) { return SleepAwaitable(*this, delay); }
};
