/*
 * Runs and cancels the shutdown and restart actions. UPS commands are sent without waiting, while
 * the computer shutdown is awaited. The combined actions first await the shared `ShutdownPCEvent`,
 * then send the UPS command, and they cancel in that same order.
 */
#include "shutdown_events.h"

#include "core/data/services/brisko/brisko_service.h"
#include "core/platform/os_shutdown.h"

namespace {
// Both are fixed at one minute: the UPS goes off a minute after the command and comes back a
// minute after that.
constexpr double kUpsDelayMinutes = 1.0;
constexpr double kUpsRestoreMinutes = 1.0;
} // namespace

QCoro::Task<> ShutdownPCEvent::call()
{
    // Minutes are turned into seconds, so 5 minutes gives 300.
    co_await m_os->shutdownAfter(m_minutes * 60);
}

QCoro::Task<> ShutdownUPSEvent::call()
{
    m_brisko->shutdown(m_minutes);
    co_return;
}

QCoro::Task<> ShutdownUPSEvent::cancel()
{
    m_brisko->cancelShutdown();
    co_return;
}

QCoro::Task<> RestartUPSEvent::call()
{
    m_brisko->restart(kUpsDelayMinutes, kUpsRestoreMinutes);
    co_return;
}

QCoro::Task<> RestartUPSEvent::cancel()
{
    co_await m_os->abort();
    m_brisko->cancelShutdown();
}

QCoro::Task<> ShutdownPCAndUPSEvent::call()
{
    co_await m_shutdownPC->call();
    m_brisko->shutdown(kUpsDelayMinutes);
}

QCoro::Task<> ShutdownPCAndUPSEvent::cancel()
{
    co_await m_shutdownPC->cancel();
    m_brisko->cancelShutdown();
}

QCoro::Task<> ShutdownPCAndRestartUPSEvent::call()
{
    co_await m_shutdownPC->call();
    m_brisko->restart(kUpsDelayMinutes, kUpsRestoreMinutes);
}

QCoro::Task<> ShutdownPCAndRestartUPSEvent::cancel()
{
    co_await m_shutdownPC->cancel();
    m_brisko->cancelShutdown();
}
