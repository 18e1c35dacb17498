#pragma once

#include "core/models/errors.h"

#include <QCoroTask>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

/**
 * The request queue of one UPS link: jobs run one at a time, in the order they were queued, each to its end before
 * the next starts, so only one exchange is ever on the line. At most five jobs wait (the running one aside); a
 * sixth is refused at once, which the link treats as a sign of trouble.
 */
class Scheduler
{
public:
    static constexpr std::size_t kMaxQueueSize = 5;
    static inline const QString kQueueFullMessage = QStringLiteral(
        "Max queue size reached! There may be too many requests being made as an error. If not, try increasing the "
        "max queue size.");

    /** The outcome of a queued job, awaitable once. */
    template <class T>
    class Pending
    {
    public:
        bool await_ready() const noexcept { return m_state->done; }
        void await_suspend(std::coroutine_handle<> waiter) { m_state->waiter = waiter; }
        T await_resume()
        {
            if (m_state->error) {
                std::rethrow_exception(m_state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*m_state->value);
            }
        }

    private:
        friend class Scheduler;
        struct State {
            std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
            std::exception_ptr error;
            bool done = false;
            std::coroutine_handle<> waiter;

            void finish()
            {
                done = true;
                if (auto w = std::exchange(waiter, {})) {
                    w.resume();
                }
            }
        };
        std::shared_ptr<State> m_state = std::make_shared<State>();
    };

    Scheduler() : m_queue(std::make_shared<Queue>()) {}

    /** Queues `job` and returns its pending outcome; throws StateError when five jobs already wait. */
    template <class T>
    Pending<T> enqueue(std::function<QCoro::Task<T>()> job)
    {
        if (m_queue->jobs.size() >= kMaxQueueSize) {
            throw StateError(kQueueFullMessage);
        }
        Pending<T> pending;
        m_queue->jobs.push_back([job = std::move(job), state = pending.m_state]() -> QCoro::Task<> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await job();
                } else {
                    state->value.emplace(co_await job());
                }
            } catch (...) {
                state->error = std::current_exception();
            }
            state->finish();
        });
        if (!m_queue->running) {
            (void)run(m_queue);
        }
        return pending;
    }

    /** Queues `job` and waits for its result. */
    template <class T>
    QCoro::Task<T> call(std::function<QCoro::Task<T>()> job)
    {
        co_return co_await enqueue<T>(std::move(job));
    }

    [[nodiscard]] std::size_t waiting() const { return m_queue->jobs.size(); }
    [[nodiscard]] bool isRunning() const { return m_queue->running; }

private:
    struct Queue {
        std::deque<std::function<QCoro::Task<>()>> jobs;
        bool running = false;
    };

    // The queue is shared with the runner so that it outlives a link dropped while a job is on the line.
    static QCoro::Task<> run(std::shared_ptr<Queue> queue)
    {
        queue->running = true;
        while (!queue->jobs.empty()) {
            auto job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
            co_await job();
        }
        queue->running = false;
    }

    std::shared_ptr<Queue> m_queue;
};
