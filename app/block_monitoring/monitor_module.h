#pragma once

#include <QObject>

#include <memory>

class ServiceRegistry;

/** The block diagram's module: its state holder, made when the route is entered and closed when it is left. */
struct MonitorModule {
    static void registerServices(ServiceRegistry &registry);
    static std::shared_ptr<QObject> bloc(ServiceRegistry &registry);
};
