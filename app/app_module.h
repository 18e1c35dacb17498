#pragma once

class ServiceRegistry;

/** The application's registry: the core services plus the services of the application shell. */
struct AppModule {
    static void registerServices(ServiceRegistry &registry);
};
