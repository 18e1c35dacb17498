/*
 * Gives QML the shell's actions and state holders. ShellActions forwards cancelling to the
 * running-event model's non-waiting cancel and opening a file to the free openFile function.
 * exposeShellToQml registers ten objects taken from the service registry as singleton instances of
 * one QML module, version 1.0.
 */
#include "shell_actions.h"

#include "app_bloc.h"
#include "native_file_dialogs.h"
#include "prevent_close_model.h"
#include "system_tray.h"

#include "core/data/services/event_mediator/event_mediator.h"
#include "core/data/services/export_data/open_file.h"
#include "core/registry/service_registry.h"
#include "core/ui/indicators/beep_button_model.h"
#include "core/ui/indicators/ups_power_status_model.h"
#include "sentrex/sentrex_popup_bloc.h"
#include "running_event/running_event_model.h"
#include "theme/app_theme_bloc.h"

#include <QtQml/qqml.h>

namespace {

// T only selects the registry entry; QML sees the object under the given name, not its C++ class
// name.
template <class T>
void expose(ServiceRegistry &registry, const char *name)
{
    // The registry owns the object for the whole run; QML only borrows it.
    qmlRegisterSingletonInstance("Voltara", 1, 0, name, registry.get<T>().get());
}

} // namespace

ShellActions::ShellActions(std::shared_ptr<EventMediator> mediator, QObject *parent)
    : QObject(parent), m_mediator(std::move(mediator))
{
}

void ShellActions::cancelLastEvent()
{
    RunningEventModel::cancelLastEvent(m_mediator);
}

void ShellActions::openFile(const QString &path)
{
    ::openFile(path);
}

// Has to run before any QML that imports the module is loaded. Two objects get names unlike their
// classes: UpsPowerStatusModel is seen as PowerStatus and BeepButtonModel as Beeper.
void exposeShellToQml(ServiceRegistry &registry)
{
    expose<AppThemeBloc>(registry, "AppThemeBloc");
    expose<AppBloc>(registry, "AppBloc");
    expose<PreventCloseModel>(registry, "PreventCloseModel");
    expose<SystemTray>(registry, "SystemTray");
    expose<FolderPicker>(registry, "FolderPicker");
    expose<ShellActions>(registry, "ShellActions");
    expose<SentrexPopupBloc>(registry, "SentrexPopupBloc");
    expose<RunningEventModel>(registry, "RunningEventModel");
    expose<UpsPowerStatusModel>(registry, "PowerStatus");
    expose<BeepButtonModel>(registry, "Beeper");
}
