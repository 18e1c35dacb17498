#include "core_module.h"

#include "service_registry.h"

#include "core/data/services/autonomy_test/autonomy_test_database_services.h"
#include "core/data/services/events_and_failures/add_events_and_failures_to_database_service.h"
#include "core/data/services/local_storage/secure_storage.h"
#include "core/data/services/local_storage/shared_preferences_storage.h"
#include "core/data/services/schedule_tasks/load_scheduled_tasks_service.h"
#include "core/data/services/sqlite/sqlite_service.h"
#include "core/data/services/status_history/load_status_history_service.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/system_clock.h"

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
