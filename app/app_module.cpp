#include "app_module.h"

#include "core/registry/core_module.h"
#include "core/registry/service_registry.h"

void AppModule::registerServices(ServiceRegistry &registry)
{
    CoreModule::registerServices(registry);
    // The shell's own services (theme, application state) join here.
}
