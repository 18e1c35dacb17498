#pragma once

class ServiceRegistry;

/** The composition table of the whole system's services; each subsystem adds its registrations here. */
struct CoreModule {
    static void registerServices(ServiceRegistry &registry);
};
