#include "core_module.h"

#include "service_registry.h"

#include "core/data/services/autonomy_test/autonomy_test_database_services.h"
#include "core/data/services/battery_charge/battery_charge_service_impl.h"
#include "core/data/services/brisko/brisko_bindings.h"
#include "core/data/services/brisko/brisko_service_impl.h"
#include "core/data/services/get_status/get_status_service_impl.h"
#include "core/data/services/serial/serial_service_impl.h"
#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/schedule_tasks/load_scheduled_tasks_service.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/status_history/load_status_history_service.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/system_clock.h"

namespace {
QCoro::Task<std::shared_ptr<SerialService>> discoverUps(std::shared_ptr<BriskoBindings> bindings)
{
    auto search = SerialServiceImpl::find(std::move(bindings));
    co_return co_await search;
}
} // namespace

void CoreModule::registerServices(ServiceRegistry &r)
{
    // Process-wide objects: one database connection and one protected store, whatever the registry.
    r.instance<SQLiteService>(SQLiteService::instance());
    r.instance<SecureStorage>(SecureStorage::instance());

    // Time and the one scheduler of periodic work.
    r.singleton<Clock>([](ServiceRegistry &) { return std::make_shared<SystemClock>(); });
    r.singleton<CronScheduler>(
        [](ServiceRegistry &r) { return std::make_shared<CronScheduler>(r.get<Clock>()); },
        {.release = [](CronScheduler &scheduler) { scheduler.close(); }});

    // Persistence.
    r.singleton<LocalStorage>([](ServiceRegistry &) { return std::make_shared<SharedPreferencesStorage>(); });

    // The UPS link: discovery and the command set, the one-second poll, the charge estimate.
    r.singleton<BriskoService>([](ServiceRegistry &r) {
        auto bindings = std::make_shared<BriskoBindings>();
        return std::make_shared<BriskoServiceImpl>(r.get<Clock>(), [bindings] { return discoverUps(bindings); });
    });
    r.singleton<GetSpecsService>(
        [](ServiceRegistry &r) { return std::make_shared<GetSpecsServiceImpl>(r.get<BriskoService>()); });
    r.singleton<GetConnectionStateService>(
        [](ServiceRegistry &r) { return std::make_shared<GetConnectionStateServiceImpl>(r.get<BriskoService>()); });
    r.singleton<GetStatusService>(
        [](ServiceRegistry &r) {
            return std::make_shared<GetStatusServiceImpl>(r.get<BriskoService>(), r.get<CronScheduler>());
        },
        {.release = [](GetStatusService &service) { service.close(); }});
    r.singleton<BatteryChargeService>([](ServiceRegistry &r) {
        return std::make_shared<BatteryChargeServiceImpl>(r.get<LocalStorage>(), r.get<GetStatusService>(),
                                                          r.get<GetSpecsService>(), r.get<Clock>());
    });

    r.singleton<AddEventsAndFailuresToDatabaseService>([](ServiceRegistry &r) {
        return std::make_shared<AddEventsAndFailuresToDatabaseServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    r.singleton<LoadScheduledTasksService>(
        [](ServiceRegistry &r) { return std::make_shared<LoadScheduledTasksServiceImpl>(r.get<SQLiteService>()); });
    r.lazy<AddAutonomyTestToDatabaseService>([](ServiceRegistry &r) {
        return std::make_shared<AddAutonomyTestToDatabaseServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    r.factory<LoadStatusHistoryService>(
        [](ServiceRegistry &r) { return std::make_shared<LoadStatusHistoryServiceImpl>(r.get<SQLiteService>()); });
}
