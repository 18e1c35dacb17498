/*
 * Keeps one open module per screen state holder, keyed by the holder's address. open looks up the
 * route, builds a registry over the root registry, lets the route register its services, starts
 * that registry and then asks the route for the holder. close removes the entry and drops the
 * holder before releasing the registry, and the destructor closes whatever is still open.
 */
#include "screen_modules.h"

#include "routes.h"

#include "core/platform/log_categories.h"
#include "core/registry/service_registry.h"

#include <QQmlEngine>

ScreenModules::ScreenModules(ServiceRegistry &root, QObject *parent) : QObject(parent), m_root(root)
{
}

ScreenModules::~ScreenModules()
{
    closeAll();
}

QObject *ScreenModules::open(const QString &path)
{
    const Route *route = findRoute(path);
    // An unknown path, or a route lacking either hook, yields null, so the page runs without a
    // holder.
    if (!route || !route->registerServices || !route->bloc) {
        return nullptr;
    }
    OpenModule module{std::make_unique<ServiceRegistry>(m_root), nullptr};
    route->registerServices(*module.registry);
    module.registry->start();
    module.bloc = route->bloc(*module.registry);
    QObject *bloc = module.bloc.get();
    // Keeps the QML engine from deleting the holder; it stays alive until close.
    QQmlEngine::setObjectOwnership(bloc, QQmlEngine::CppOwnership);
    m_open.emplace(bloc, std::move(module));
    qCDebug(lcApp) << "screen module opened for" << path;
    return bloc;
}

void ScreenModules::close(QObject *bloc)
{
    auto it = m_open.find(bloc);
    if (it == m_open.end()) {
        return;
    }
    OpenModule module = std::move(it->second);
    m_open.erase(it);
    module.bloc.reset();
    module.registry->release();
}

void ScreenModules::closeAll()
{
    while (!m_open.empty()) {
        close(m_open.begin()->first);
    }
}
