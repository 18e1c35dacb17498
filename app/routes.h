#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class ServiceRegistry;

/** One screen of the application: its path, the module that owns its state holder, and its page. */
struct Route {
    QString path;
    QString module;
    QString page;
    /** The page's QML file in the module, for screens that are built; empty shows the placeholder. */
    QString view = {};
    /** Registers the screen module's own services in the child registry made when the route is entered. */
    void (*registerServices)(ServiceRegistry &) = nullptr;
    /** The page's state holder, from that child registry. */
    std::shared_ptr<QObject> (*bloc)(ServiceRegistry &) = nullptr;
};

/** The route table, the start screen first. */
[[nodiscard]] const std::vector<Route> &routeTable();

/** The route whose path is `path`, with or without its final "/"; null for an unknown path. */
[[nodiscard]] const Route *findRoute(const QString &path);

/** The table as QML sees it: a list of maps with "path", "module", "page" and "view". */
[[nodiscard]] QVariantList routeTableForQml();
