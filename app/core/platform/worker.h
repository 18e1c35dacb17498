#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace worker_detail {

template <class Result>
struct Outcome {
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
    std::exception_ptr error;
};

template <class Result>
QCoro::Task<Result> awaitOutcome(QFuture<Outcome<Result>> future)
{
    Outcome<Result> outcome = co_await future;
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(*outcome.value);
    }
}

} // namespace worker_detail

/**
 * Runs blocking work (a native read, an SMTP session, a large query, writing a file) on a worker thread and lets
 * the calling coroutine await it without blocking the UI thread. An exception of the work is rethrown in the caller.
 * `pool` defaults to Qt's global pool; work that blocks for long (serial reads) should bring its own.
 *
 * The work is handed to the pool before this returns, and the coroutine that awaits it holds nothing but the
 * future: callables with captures are never kept in a coroutine frame, where GCC 12 mishandles their lifetime.
 */
template <class Fn>
[[nodiscard]] auto onWorker(Fn fn, QThreadPool *pool = nullptr) -> QCoro::Task<std::invoke_result_t<Fn>>
{
    using Result = std::invoke_result_t<Fn>;
    using Outcome = worker_detail::Outcome<Result>;
    auto work = [fn = std::move(fn)]() mutable -> Outcome {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                fn();
            } else {
                outcome.value.emplace(fn());
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    QFuture<Outcome> future;
    if (pool) {
        future = QtConcurrent::run(pool, std::move(work));
    } else {
        future = QtConcurrent::run(std::move(work));
    }
    return worker_detail::awaitOutcome<Result>(std::move(future));
}
