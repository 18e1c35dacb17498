/*
 * Suspends a coroutine by handing its resume to the clock's one-shot timer with no context, so the
 * resume is never dropped and the coroutine frame must still exist when the timer fires.
 */
#include "clock.h"

void SleepAwaitable::await_suspend(std::coroutine_handle<> handle)
{
    m_clock.singleShot(m_delay, nullptr, [handle] { handle.resume(); });
}
