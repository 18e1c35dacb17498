/*
 * Registers the application shell's services on top of the core ones. Each entry is a factory that
 * takes the registry and resolves its dependencies from it with get<T>(), so every service a
 * factory asks for must be registered when that factory runs. Blocs are registered with a release
 * entry that calls close() on them. Several factories wrap core services instead of taking them
 * directly, such as the callback pair built for PreventCloseModel.
 */
#include "app_module.h"

#include "core/data/services/battery_change/battery_change_service.h"
#include "core/data/services/battery_charge/battery_charge_service.h"
#include "core/data/services/brisko/brisko_service.h"
#include "core/data/services/get_status/get_status_service.h"
#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/local_storage/local_storage.h"
#include "core/data/services/notifiers/app_notifier.h"
#include "core/data/services/sentrex/sentrex_mediator.h"
#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"
#include "core/ui/indicators/beep_button_model.h"
#include "core/ui/indicators/ups_power_status_model.h"
#include "root/app_bloc.h"
#include "root/native_file_dialogs.h"
#include "root/prevent_close_model.h"
#include "root/shell_actions.h"
#include "root/system_tray.h"
#include "running_event/running_event_model.h"
#include "sentrex/sentrex_popup_bloc.h"
#include "theme/app_theme_bloc.h"
#include "theme/app_theme_service.h"
#include "tutorial/show_tutorial_service.h"

void AppModule::registerServices(ServiceRegistry &registry)
{
    // The core services are registered before the shell's. The shell factories below resolve
    // LocalStorage, EventMediator, GetStatusService, AppNotifier and others from them, and this
    // file does not register those itself.
    CoreModule::registerServices(registry);
    registry.singleton<AppThemeService>(
        [](ServiceRegistry &r) { return std::make_shared<AppThemeService>(r.get<LocalStorage>()); });
    // Registered with a release entry that calls close() on the bloc; AppBloc below is registered
    // the same way.
    registry.singleton<AppThemeBloc>([](ServiceRegistry &r) { return std::make_shared<AppThemeBloc>(r.get<AppThemeService>()); },
                                     {.release = [](AppThemeBloc &bloc) { bloc.close(); }});

    // Registered under the abstract SaveFileDialog type with the native implementation, so
    // consumers ask for SaveFileDialog and receive the native one.
    registry.singleton<SaveFileDialog>([](ServiceRegistry &) { return std::make_shared<NativeSaveFileDialog>(); });
    registry.singleton<FolderPicker>([](ServiceRegistry &) { return std::make_shared<FolderPicker>(); });
    // The tutorial pages are filled in with the screens; until then no route has any.
    registry.singleton<ShowTutorialService>(
        [](ServiceRegistry &) { return std::make_shared<ShowTutorialService>([](const QString &) { return TutorialPages{}; }); });
    // The four dependencies are resolved from the registry each time this factory runs, not when
    // the entry is registered.
    registry.singleton<AppBloc>(
        [](ServiceRegistry &r) {
            return std::make_shared<AppBloc>(r.get<ShowTutorialService>(), r.get<AppNotifier>(),
                                             r.get<ExportDataService>(), r.get<BatteryChangeService>());
        },
        {.release = [](AppBloc &bloc) { bloc.close(); }});
    // The model gets no mediator, only two callbacks: one asks for the ongoing event and one
    // cancels the last event. Each lambda holds its own copy of the shared_ptr, so the mediator
    // lives at least as long as the model keeps the callbacks.
    registry.singleton<PreventCloseModel>([](ServiceRegistry &r) {
        std::shared_ptr<EventMediator> mediator = r.get<EventMediator>();
        PreventCloseModel::RunningEvent running{
            [mediator] { return mediator->ongoingEvent(); },
            [mediator] { return mediator->cancelLastEvent(); },
        };
        return std::make_shared<PreventCloseModel>(std::move(running));
    });
    registry.singleton<SystemTray>([](ServiceRegistry &) { return std::make_shared<SystemTray>(); });
    // Built by RunningEventModel::following from the mediator and the export service instead of by
    // a constructor call.
    registry.singleton<RunningEventModel>([](ServiceRegistry &r) {
        return RunningEventModel::following(r.get<EventMediator>(), r.get<ExportDataService>());
    });
    // The header's indicators follow the link for the whole run. The charge estimator was made before, so it has
    // handled a reading by the time the power indicator reads its value.
    registry.singleton<UpsPowerStatusModel>([](ServiceRegistry &r) {
        return std::make_shared<UpsPowerStatusModel>(r.get<GetStatusService>(), r.get<GetConnectionStateService>(),
                                                     r.get<BatteryChargeService>());
    });
    // The beep button combines the connection state, the status readings, the event mediator and
    // BriskoService; all four are resolved here.
    registry.singleton<BeepButtonModel>([](ServiceRegistry &r) {
        return std::make_shared<BeepButtonModel>(r.get<GetConnectionStateService>(), r.get<GetStatusService>(),
                                                 r.get<EventMediator>(), r.get<BriskoService>());
    });
    // One Sentrex popup is open at a time; the shell and the settings screen share its state.
    registry.singleton<SentrexPopupBloc>(
        [](ServiceRegistry &r) { return std::make_shared<SentrexPopupBloc>(r.get<SentrexMediator>()); });
    // The shell actions receive the same EventMediator that PreventCloseModel's callbacks wrap.
    registry.singleton<ShellActions>(
        [](ServiceRegistry &r) { return std::make_shared<ShellActions>(r.get<EventMediator>()); });
}
