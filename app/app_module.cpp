#include "app_module.h"

#include "core/data/services/local_storage/local_storage.h"
#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"
#include "theme/app_theme_bloc.h"
#include "theme/app_theme_service.h"

void AppModule::registerServices(ServiceRegistry &registry)
{
    CoreModule::registerServices(registry);
    registry.singleton<AppThemeService>(
        [](ServiceRegistry &r) { return std::make_shared<AppThemeService>(r.get<LocalStorage>()); });
    registry.singleton<AppThemeBloc>([](ServiceRegistry &r) { return std::make_shared<AppThemeBloc>(r.get<AppThemeService>()); },
                                     {.release = [](AppThemeBloc &bloc) { bloc.close(); }});
    // AppBloc joins here with the application shell.
}
