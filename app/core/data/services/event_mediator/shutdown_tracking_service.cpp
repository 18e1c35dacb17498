/*
 * Announces a shutdown-kind action through the mediator, then counts one-second sleeps until its
 * period passes or cancel ends it; call and cancel share a run number, so a newer call takes over
 * from an older loop.
 */
#include "shutdown_tracking_service.h"

#include "event_mediator.h"

#include "core/data/services/run_event/shutdown_events.h"
#include "core/platform/clock.h"

#include <cmath>

using namespace std::chrono_literals;

qint64 ShutdownTrackingService::periodSeconds(const ShutdownEvent &event)
{
    if (const auto *ups = dynamic_cast<const ShutdownUPSEvent *>(&event))
        return static_cast<qint64>(std::llround(ups->minutes() * 60));
    if (dynamic_cast<const RestartUPSEvent *>(&event))
        return 120;
    return 999'999;
}

QCoro::Task<> ShutdownTrackingService::call(std::shared_ptr<ShutdownEvent> event)
{
    const qint64 period = periodSeconds(*event);
    const quint64 run = ++m_run;
    m_tracking = true;
    if (m_mediator)
        co_await m_mediator->notify(event, Event(event->emitted()));
    const std::shared_ptr<Clock> clock = m_clock;
    qint64 counter = 0;
    while (m_tracking && m_run == run && counter < period) {
        co_await clock->sleep(1s);
        ++counter;
    }
    // Only the newest run clears the flag.
    if (m_run == run)
        m_tracking = false;
}

void ShutdownTrackingService::cancel()
{
    m_tracking = false;
    ++m_run;
}
