/*
 * Cancels test actions through the UPS service and shutdown actions through the operating-system
 * abort.
 */
#include "base_event.h"

#include "core/data/services/brisko/brisko_service.h"
#include "core/platform/os_shutdown.h"

QCoro::Task<> TestEvent::cancel()
{
    m_brisko->cancelTest();
    co_return;
}

QCoro::Task<> ShutdownEvent::cancel()
{
    co_await m_os->abort();
}
