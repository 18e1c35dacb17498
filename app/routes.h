#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

class ServiceRegistry;

/** One screen of the application: its path, the module that owns its state holder, and its page. */
struct Route {
    QString path;
    QString module;
    QString page;
    /** Registers the screen module's own services in the child registry made when the route is entered. */
    void (*registerServices)(ServiceRegistry &) = nullptr;
};

/** The route table, the start screen first. */
[[nodiscard]] const std::vector<Route> &routeTable();

/** The table as QML sees it: a list of maps with "path", "module" and "page". */
[[nodiscard]] QVariantList routeTableForQml();
