#pragma once

#include <QObject>

#include <memory>

class ServiceRegistry;

/** The start screen's module: its state holder, made when the route is entered and closed when it is left. */
struct UpsStatusMonitoringModule {
    static void registerServices(ServiceRegistry &registry);
    static std::shared_ptr<QObject> bloc(ServiceRegistry &registry);
};
