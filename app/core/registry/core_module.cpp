/*
 * Every core service is registered here, each with a lambda that builds the implementation and
 * resolves its dependencies through r.get<T>(). Some registrations carry options: a release hook,
 * or a name that tells apart several registrations of one interface. The groups are process-wide
 * stores, time and the shared cron scheduler, the UPS link and its status, recording and export,
 * notification channels, and automation that ties UPS events to actions, notifications and
 * scheduled tasks. Several API services are registered under their concrete Impl type, and their
 * users ask for them by that type.
 */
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
#include "core/data/services/battery_change/battery_change_service.h"
#include "core/data/services/event_mediator/autonomy_tests_handler_service.h"
#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/event_mediator/events_and_failures_saving_handler_service.h"
#include "core/data/services/event_mediator/shutdown_tracking_service.h"
#include "core/data/services/event_mediator/test_tracking_service.h"
#include "core/data/services/events_and_failures/events_and_failures_observer_service.h"
#include "core/data/services/http/sentrex_http_decorator.h"
#include "core/data/services/http/telegram_http_decorator.h"
#include "core/data/services/internet/internet_connection_service_impl.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/notifiers/notification_configuration.h"
#include "core/data/services/notifiers/notification_mediator.h"
#include "core/data/services/run_event/shutdown_events.h"
#include "core/data/services/run_event/test_events.h"
#include "core/data/services/run_event/toggle_beep_event.h"
#include "core/data/services/run_event/ups_actions.h"
#include "core/data/services/schedule_tasks/schedule_tasks_service.h"
#include "core/data/services/schedule_tasks/scheduled_task_services.h"
#include "core/data/services/sentrex/sentrex_api_services.h"
#include "core/data/services/sentrex/sentrex_event_sender_service_impl.h"
#include "core/data/services/sentrex/sentrex_mediator_impl.h"
#include "core/data/services/sentrex/sentrex_notifier.h"
#include "core/data/services/sentrex/sentrex_schedulers.h"
#include "core/data/services/shutdown/shutdown_observer_service.h"
#include "core/data/services/shutdown/shutdown_settings_storage.h"
#include "core/data/services/smtp/create_smtp_server.h"
#include "core/data/services/smtp/email_notifier.h"
#include "core/data/services/smtp/send_email_service_impl.h"
#include "core/data/services/telegram/telegram_bot_api.h"
#include "core/data/services/telegram/telegram_notifier.h"
#include "core/platform/os_shutdown.h"
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/export_data/export_status_history_service.h"
#include "core/data/services/export_data/save_file_dialog.h"
#include "core/data/services/schedule_status_saving/schedule_exporting_status_history.h"
#include "core/data/services/schedule_status_saving/schedule_status_saving_service.h"
#include "core/data/services/schedule_status_saving/status_saving_transaction.h"
#include "core/platform/cron_scheduler.h"
#include "core/platform/system_clock.h"

namespace {
// The coroutine takes the bindings by value, so the shared pointer stays alive in its frame for
// the whole search. Its result is the serial service that SerialServiceImpl::find() returns.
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
    // instance() is handed an object that already exists, not a builder lambda like the
    // registrations below.
    r.instance<SecureStorage>(SecureStorage::instance());

    // Time and the one scheduler of periodic work.
    r.singleton<Clock>([](ServiceRegistry &) { return std::make_shared<SystemClock>(); });
    // The scheduler runs on the registered Clock. The release hook calls close(), which cancels
    // every job and stops the scheduler's timer, so no further tick starts a job after release. A
    // run already in progress finishes.
    r.singleton<CronScheduler>(
        [](ServiceRegistry &r) { return std::make_shared<CronScheduler>(r.get<Clock>()); },
        {.release = [](CronScheduler &scheduler) { scheduler.close(); }});

    // Persistence.
    r.singleton<LocalStorage>([](ServiceRegistry &) { return std::make_shared<SharedPreferencesStorage>(); });

    // The UPS link: discovery and the command set, the one-second poll, the charge estimate.
    r.singleton<BriskoService>([](ServiceRegistry &r) {
        // Every discovery this service starts shares one set of bindings. Each call of the inner
        // lambda begins a fresh search through discoverUps().
        auto bindings = std::make_shared<BriskoBindings>();
        return std::make_shared<BriskoServiceImpl>(r.get<Clock>(), [bindings] { return discoverUps(bindings); });
    });
    // The specs and connection-state services each take the UPS link service from the registry.
    r.singleton<GetSpecsService>(
        [](ServiceRegistry &r) { return std::make_shared<GetSpecsServiceImpl>(r.get<BriskoService>()); });
    r.singleton<GetConnectionStateService>(
        [](ServiceRegistry &r) { return std::make_shared<GetConnectionStateServiceImpl>(r.get<BriskoService>()); });
    // The status service is given the cron scheduler along with the UPS link. Its release hook
    // calls close() on it.
    r.singleton<GetStatusService>(
        [](ServiceRegistry &r) {
            return std::make_shared<GetStatusServiceImpl>(r.get<BriskoService>(), r.get<CronScheduler>());
        },
        {.release = [](GetStatusService &service) { service.close(); }});
    // The charge estimate is built from local storage, the status and specs services, and the
    // clock.
    r.singleton<BatteryChargeService>([](ServiceRegistry &r) {
        return std::make_shared<BatteryChargeServiceImpl>(r.get<LocalStorage>(), r.get<GetStatusService>(),
                                                          r.get<GetSpecsService>(), r.get<Clock>());
    });

    // Saving events and failures needs the database and the clock. Loading scheduled tasks needs
    // only the database.
    r.singleton<AddEventsAndFailuresToDatabaseService>([](ServiceRegistry &r) {
        return std::make_shared<AddEventsAndFailuresToDatabaseServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    r.singleton<LoadScheduledTasksService>(
        [](ServiceRegistry &r) { return std::make_shared<LoadScheduledTasksServiceImpl>(r.get<SQLiteService>()); });

    // Recording and export.
    r.singleton<StatusSavingTransaction>(
        [](ServiceRegistry &r) { return std::make_shared<StatusSavingTransactionImpl>(r.get<SQLiteService>()); });
    // The dialog is looked up when this builder runs. It counts only if the shell registered it by
    // then; otherwise the service gets a null pointer.
    r.singleton<ExportDataService>([](ServiceRegistry &r) {
        // The shell registers the save dialog; without one, an export that needs it ends as cancelled.
        std::shared_ptr<SaveFileDialog> dialog;
        if (r.contains<SaveFileDialog>()) {
            dialog = r.get<SaveFileDialog>();
        }
        return std::make_shared<ExportDataServiceImpl>(dialog);
    });
    // This is registered with factory(), not singleton(), like the per-screen services further
    // down. It takes the database and the export service.
    r.factory<ExportStatusHistoryService>([](ServiceRegistry &r) {
        return std::make_shared<ExportStatusHistoryServiceImpl>(r.get<SQLiteService>(), r.get<ExportDataService>());
    });
    // The scheduled export joins the cron scheduler, the clock, the history export service and
    // local storage.
    r.singleton<ScheduleExportingStatusHistory>([](ServiceRegistry &r) {
        return std::make_shared<ScheduleExportingStatusHistoryImpl>(r.get<CronScheduler>(), r.get<Clock>(),
                                                                    r.get<ExportStatusHistoryService>(),
                                                                    r.get<LocalStorage>());
    });
    // Status saving takes the cron scheduler, the clock, storage and the saving transaction, plus
    // the status, connection-state and charge services whose values it records.
    r.singleton<ScheduleStatusSavingService>([](ServiceRegistry &r) {
        return std::make_shared<ScheduleStatusSavingServiceImpl>(
            r.get<CronScheduler>(), r.get<Clock>(), r.get<LocalStorage>(), r.get<StatusSavingTransaction>(),
            r.get<GetStatusService>(), r.get<GetConnectionStateService>(), r.get<BatteryChargeService>());
    });

    // Notification channels: their HTTP clients, e-mail, Telegram, Sentrex, connectivity.
    r.singleton<TelegramHttpDecorator>([](ServiceRegistry &) { return std::make_shared<TelegramHttpDecorator>(); });
    // This HTTP decorator is given the secure storage, unlike the Telegram decorator above, which
    // is built with nothing.
    r.singleton<SentrexHttpDecorator>(
        [](ServiceRegistry &r) { return std::make_shared<SentrexHttpDecorator>(r.get<SecureStorage>()); });
    // CreateSmtpServer is a factory registration over the secure storage. The e-mail sender below
    // receives it together with the clock.
    r.factory<CreateSmtpServer>([](ServiceRegistry &r) { return std::make_shared<CreateSmtpServer>(r.get<SecureStorage>()); });
    r.singleton<SendEmailService>([](ServiceRegistry &r) {
        return std::make_shared<SendEmailServiceImpl>(r.get<CreateSmtpServer>(), r.get<Clock>());
    });
    // The e-mail notifier reads the secure storage and sends through the SendEmailService
    // registered just above.
    r.singleton<EmailNotifier>([](ServiceRegistry &r) {
        return std::make_shared<EmailNotifier>(r.get<SecureStorage>(), r.get<SendEmailService>());
    });
    // The four API services from here down all take the same HTTP decorator type from the
    // registry. They are registered under their concrete Impl types, and the schedulers, the event
    // sender and the mediator below request them by exactly those types.
    r.singleton<AuthorizationServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<AuthorizationServiceImpl>(r.get<SentrexHttpDecorator>()); });
    r.singleton<UpdateTokenServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<UpdateTokenServiceImpl>(r.get<SentrexHttpDecorator>()); });
    r.singleton<SendEventServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<SendEventServiceImpl>(r.get<SentrexHttpDecorator>()); });
    r.singleton<HeartbeatServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<HeartbeatServiceImpl>(r.get<SentrexHttpDecorator>()); });
    // Both schedulers take the shared CronScheduler. The token scheduler also needs the clock, the
    // secure storage and the token update service. The heartbeat scheduler needs only the
    // heartbeat service.
    r.singleton<UpdateTokenScheduler>([](ServiceRegistry &r) {
        return std::make_shared<UpdateTokenScheduler>(r.get<CronScheduler>(), r.get<Clock>(), r.get<SecureStorage>(),
                                                      r.get<UpdateTokenServiceImpl>());
    });
    r.singleton<HeartbeatScheduler>([](ServiceRegistry &r) {
        return std::make_shared<HeartbeatScheduler>(r.get<CronScheduler>(), r.get<HeartbeatServiceImpl>());
    });
    // The event sender combines secure storage, the clock and the send-event service. The notifier
    // of this channel wraps it.
    r.singleton<SentrexEventSenderServiceImpl>([](ServiceRegistry &r) {
        return std::make_shared<SentrexEventSenderServiceImpl>(r.get<SecureStorage>(), r.get<Clock>(),
                                                               r.get<SendEventServiceImpl>());
    });
    r.singleton<SentrexNotifier>(
        [](ServiceRegistry &r) { return std::make_shared<SentrexNotifier>(r.get<SentrexEventSenderServiceImpl>()); });
    // The Telegram message, chat and bot services each take the Telegram HTTP decorator. Only the
    // message service feeds a notifier.
    r.singleton<TelegramSendMessageServiceImpl>([](ServiceRegistry &r) {
        return std::make_shared<TelegramSendMessageServiceImpl>(r.get<TelegramHttpDecorator>());
    });
    r.singleton<TelegramNotifier>([](ServiceRegistry &r) {
        return std::make_shared<TelegramNotifier>(r.get<SecureStorage>(), r.get<TelegramSendMessageServiceImpl>());
    });
    r.singleton<TelegramGetChatServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<TelegramGetChatServiceImpl>(r.get<TelegramHttpDecorator>()); });
    r.singleton<TelegramGetBotServiceImpl>(
        [](ServiceRegistry &r) { return std::make_shared<TelegramGetBotServiceImpl>(r.get<TelegramHttpDecorator>()); });
    // Connectivity checks run on the registered clock. The release hook calls close() on the
    // service.
    r.singleton<InternetConnectionService>(
        [](ServiceRegistry &r) { return std::make_shared<InternetConnectionServiceImpl>(r.get<Clock>()); },
        {.release = [](InternetConnectionService &s) { s.close(); }});

    // Automation: the computer's shutdown, the shared actions, the notification core, the mediator and trackers.
    r.singleton<OsShutdown>([](ServiceRegistry &) { return std::make_shared<ProcessOsShutdown>(); });
    // Every action that may turn the computer off or cancel that takes OsShutdown, which is
    // registered as ProcessOsShutdown and picks its program from the environment at construction.
    r.singleton<ShutdownPCEvent>([](ServiceRegistry &r) { return std::make_shared<ShutdownPCEvent>(r.get<OsShutdown>()); });
    r.singleton<RestartUPSEvent>([](ServiceRegistry &r) {
        return std::make_shared<RestartUPSEvent>(r.get<OsShutdown>(), r.get<BriskoService>());
    });
    // The three test actions and the beep toggle talk to the UPS link. The beep toggle also reads
    // the status service.
    r.singleton<QuickTestEvent>([](ServiceRegistry &r) { return std::make_shared<QuickTestEvent>(r.get<BriskoService>()); });
    r.singleton<MinutesTestEvent>(
        [](ServiceRegistry &r) { return std::make_shared<MinutesTestEvent>(r.get<BriskoService>()); });
    r.singleton<LowBatteryTestEvent>(
        [](ServiceRegistry &r) { return std::make_shared<LowBatteryTestEvent>(r.get<BriskoService>()); });
    r.singleton<ToggleBeepEvent>([](ServiceRegistry &r) {
        return std::make_shared<ToggleBeepEvent>(r.get<BriskoService>(), r.get<GetStatusService>());
    });
    r.singleton<ShutdownUPSEvent>([](ServiceRegistry &r) {
        return std::make_shared<ShutdownUPSEvent>(r.get<OsShutdown>(), r.get<BriskoService>());
    });
    // The two combined actions take the registered ShutdownPCEvent in addition to the OS shutdown
    // and the UPS link.
    r.singleton<ShutdownPCAndUPSEvent>([](ServiceRegistry &r) {
        return std::make_shared<ShutdownPCAndUPSEvent>(r.get<OsShutdown>(), r.get<BriskoService>(),
                                                       r.get<ShutdownPCEvent>());
    });
    r.singleton<ShutdownPCAndRestartUPSEvent>([](ServiceRegistry &r) {
        return std::make_shared<ShutdownPCAndRestartUPSEvent>(r.get<OsShutdown>(), r.get<BriskoService>(),
                                                              r.get<ShutdownPCEvent>());
    });

    // Three configurations share the NotificationConfiguration interface and differ only by the
    // name option. NotificationMediator below asks for each one by the same string, so renaming a
    // key means changing it in both places.
    r.singleton<NotificationConfiguration>(
        [](ServiceRegistry &r) { return std::make_shared<EmailNotifierConfiguration>(r.get<LocalStorage>()); },
        {.name = QStringLiteral("email_notification_configs")});
    r.singleton<NotificationConfiguration>(
        [](ServiceRegistry &r) { return std::make_shared<TelegramNotifierConfiguration>(r.get<LocalStorage>()); },
        {.name = QStringLiteral("telegram_notification_configs")});
    // This third configuration reads the secure storage, while the other two read local storage.
    r.singleton<NotificationConfiguration>(
        [](ServiceRegistry &r) { return std::make_shared<SentrexNotificationConfiguration>(r.get<SecureStorage>()); },
        {.name = QStringLiteral("sentrex_notification_configs")});
    r.singleton<AppNotifier>([](ServiceRegistry &) { return std::make_shared<AppNotifier>(); });
    r.singleton<NotificationMediator>([](ServiceRegistry &r) {
        // The notifier list goes e-mail, Telegram, then the third channel, the same order in which
        // the three configurations are passed just before it.
        std::vector<std::shared_ptr<INotifier>> notifiers{r.get<EmailNotifier>(), r.get<TelegramNotifier>(),
                                                          r.get<SentrexNotifier>()};
        return std::make_shared<NotificationMediator>(
            r.get<NotificationConfiguration>(QStringLiteral("email_notification_configs")),
            r.get<NotificationConfiguration>(QStringLiteral("telegram_notification_configs")),
            r.get<NotificationConfiguration>(QStringLiteral("sentrex_notification_configs")), std::move(notifiers),
            r.get<AppNotifier>());
    });

    // Both observers combine the status service with persistence and the notification mediator.
    // Each release hook calls dispose().
    r.singleton<EventsAndFailuresObserverService>(
        [](ServiceRegistry &r) {
            return std::make_shared<EventsAndFailuresObserverService>(
                r.get<AddEventsAndFailuresToDatabaseService>(), r.get<GetStatusService>(),
                r.get<BatteryChargeService>(), r.get<NotificationMediator>());
        },
        {.release = [](EventsAndFailuresObserverService &s) { s.dispose(); }});
    r.singleton<ShutdownObserverService>(
        [](ServiceRegistry &r) {
            // The shutdown observer also needs local storage, the UPS and PC shutdown actions and
            // the clock.
            return std::make_shared<ShutdownObserverService>(
                r.get<GetStatusService>(), r.get<LocalStorage>(), r.get<ShutdownUPSEvent>(), r.get<ShutdownPCEvent>(),
                r.get<AddEventsAndFailuresToDatabaseService>(), r.get<NotificationMediator>(), r.get<Clock>());
        },
        {.release = [](ShutdownObserverService &s) { s.dispose(); }});

    // These two handlers are registered with lazy(). The saving handler takes the events database
    // service and the status service.
    r.lazy<EventsAndFailuresSavingHandlerService>([](ServiceRegistry &r) {
        return std::make_shared<EventsAndFailuresSavingHandlerServiceImpl>(r.get<AddEventsAndFailuresToDatabaseService>(),
                                                                           r.get<GetStatusService>());
    });
    // AddAutonomyTestToDatabaseService is registered further down in this function. This lambda
    // looks it up only when it runs.
    r.lazy<AutonomyTestsHandlerService>([](ServiceRegistry &r) {
        return std::make_shared<AutonomyTestsHandlerServiceImpl>(r.get<AddAutonomyTestToDatabaseService>());
    });
    // Test tracking reads the status and charge services and the clock, and it hands finished
    // tests to the autonomy-test handler above.
    r.singleton<TestTrackingService>([](ServiceRegistry &r) {
        return std::make_shared<TestTrackingService>(r.get<GetStatusService>(), r.get<AutonomyTestsHandlerService>(),
                                                     r.get<BatteryChargeService>(), r.get<Clock>());
    });
    r.singleton<ShutdownTrackingService>(
        [](ServiceRegistry &r) { return std::make_shared<ShutdownTrackingService>(r.get<Clock>()); });
    r.singleton<EventMediator>([](ServiceRegistry &r) {
        // The nine actions are passed positionally, so their order must follow UpsActions.
        // ScheduleTasksService below builds the same list in the same order.
        UpsActions actions{r.get<QuickTestEvent>(),      r.get<MinutesTestEvent>(),  r.get<LowBatteryTestEvent>(),
                           r.get<ShutdownPCEvent>(),     r.get<ShutdownUPSEvent>(),  r.get<RestartUPSEvent>(),
                           r.get<ShutdownPCAndUPSEvent>(), r.get<ShutdownPCAndRestartUPSEvent>(),
                           r.get<ToggleBeepEvent>()};
        // The event mediator joins both trackers, the saving handler, the status service, the
        // notification mediator, local storage, the clock and the actions.
        return std::make_shared<EventMediator>(r.get<TestTrackingService>(), r.get<ShutdownTrackingService>(),
                                               r.get<EventsAndFailuresSavingHandlerService>(), r.get<GetStatusService>(),
                                               r.get<NotificationMediator>(), r.get<LocalStorage>(), r.get<Clock>(),
                                               std::move(actions));
    });

    // Updating scheduled tasks needs the database and the clock. ScheduleTasksService is given
    // this updater.
    r.singleton<UpdateScheduledTaskService>([](ServiceRegistry &r) {
        return std::make_shared<UpdateScheduledTaskServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    r.singleton<ScheduleTasksService>([](ServiceRegistry &r) {
        UpsActions actions{r.get<QuickTestEvent>(),      r.get<MinutesTestEvent>(),  r.get<LowBatteryTestEvent>(),
                           r.get<ShutdownPCEvent>(),     r.get<ShutdownUPSEvent>(),  r.get<RestartUPSEvent>(),
                           r.get<ShutdownPCAndUPSEvent>(), r.get<ShutdownPCAndRestartUPSEvent>(),
                           r.get<ToggleBeepEvent>()};
        // Scheduled tasks combine the cron scheduler with the task loader and updater, the event
        // mediator, the actions and the clock.
        return std::make_shared<ScheduleTasksServiceImpl>(r.get<CronScheduler>(), r.get<LoadScheduledTasksService>(),
                                                          r.get<UpdateScheduledTaskService>(), r.get<EventMediator>(),
                                                          std::move(actions), r.get<Clock>());
    });
    // Adding a task and updating one by date are per-screen factories over the database and the
    // clock.
    r.factory<AddScheduledTaskService>([](ServiceRegistry &r) {
        return std::make_shared<AddScheduledTaskServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    // Used by the task screens; not in the composition table, factories like the other per-screen services.
    r.factory<UpdateScheduledTaskByDateService>([](ServiceRegistry &r) {
        return std::make_shared<UpdateScheduledTaskByDateServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    // Deleting task lists also takes ScheduleTasksService and the task loader, besides the
    // database.
    r.factory<DeleteScheduledTaskListService>([](ServiceRegistry &r) {
        return std::make_shared<DeleteScheduledTaskListServiceImpl>(r.get<SQLiteService>(), r.get<ScheduleTasksService>(),
                                                                    r.get<LoadScheduledTasksService>());
    });
    r.factory<LoadEditTasksService>(
        [](ServiceRegistry &r) { return std::make_shared<LoadEditTasksServiceImpl>(r.get<SQLiteService>()); });
    // Loading and saving settings are both factories over local storage.
    r.factory<LoadSettingsFromLocalStorage>(
        [](ServiceRegistry &r) { return std::make_shared<LoadSettingsFromLocalStorage>(r.get<LocalStorage>()); });
    r.factory<SaveSettingsToLocalStorage>(
        [](ServiceRegistry &r) { return std::make_shared<SaveSettingsToLocalStorage>(r.get<LocalStorage>()); });

    // The battery-change service takes local storage, the cron scheduler and the clock. It is
    // registered with lazy().
    r.lazy<BatteryChangeService>([](ServiceRegistry &r) {
        return std::make_shared<BatteryChangeService>(r.get<LocalStorage>(), r.get<CronScheduler>(), r.get<Clock>());
    });
    // The mediator for the third notification channel takes its authorization service, both
    // schedulers, the event sender, secure storage, the app notifier and the clock.
    r.lazy<SentrexMediator>([](ServiceRegistry &r) {
        return std::make_shared<SentrexMediatorImpl>(r.get<AuthorizationServiceImpl>(), r.get<UpdateTokenScheduler>(),
                                                     r.get<HeartbeatScheduler>(), r.get<SentrexEventSenderServiceImpl>(),
                                                     r.get<SecureStorage>(), r.get<AppNotifier>(), r.get<Clock>());
    });

    // Storing autonomy tests takes the database and the clock. The autonomy-test handler above
    // resolves it.
    r.lazy<AddAutonomyTestToDatabaseService>([](ServiceRegistry &r) {
        return std::make_shared<AddAutonomyTestToDatabaseServiceImpl>(r.get<SQLiteService>(), r.get<Clock>());
    });
    // The status history loader is a factory over the database.
    r.factory<LoadStatusHistoryService>(
        [](ServiceRegistry &r) { return std::make_shared<LoadStatusHistoryServiceImpl>(r.get<SQLiteService>()); });
}
