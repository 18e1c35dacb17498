#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace detail {

template <class T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> &result,
                             std::exception_ptr &error)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result.emplace(true);
        } else {
            result.emplace(co_await std::move(task));
        }
    } catch (...) {
        error = std::current_exception();
    }
}

} // namespace detail

/**
 * Runs `task` to its end in a nested event loop and returns its result or rethrows its exception.
 * QCoro 0.8's waitFor never returns when the task throws, so a test of a failure would hang on it.
 */
template <class T>
T finish(QCoro::Task<T> task)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    QCoro::waitFor(detail::captureOutcome(std::move(task), result, error));
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}
