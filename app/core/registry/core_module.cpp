#include "core_module.h"

#include "service_registry.h"

#include "core/platform/cron_scheduler.h"
#include "core/platform/system_clock.h"

void CoreModule::registerServices(ServiceRegistry &r)
{
    // Time and the one scheduler of periodic work.
    r.singleton<Clock>([](ServiceRegistry &) { return std::make_shared<SystemClock>(); });
    r.singleton<CronScheduler>(
        [](ServiceRegistry &r) { return std::make_shared<CronScheduler>(r.get<Clock>()); },
        {.release = [](CronScheduler &scheduler) { scheduler.close(); }});
}
