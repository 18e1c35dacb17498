/*
 * load and toggle start coroutines and drop their tasks, while loadTheme and toggleTheme await the
 * service before touching any state. After each await, a QPointer detects whether the object was
 * destroyed meanwhile, and the closed flag detects whether the registry was released. In either
 * case, or when the service throws, the state stays as it was.
 */
#include "app_theme_bloc.h"

#include "app_theme_service.h"

#include "core/platform/log_categories.h"

#include <QPointer>

AppThemeBloc::AppThemeBloc(std::shared_ptr<AppThemeService> service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
}

void AppThemeBloc::load()
{
    (void)loadTheme();
}

void AppThemeBloc::toggle()
{
    (void)toggleTheme();
}

QCoro::Task<> AppThemeBloc::loadTheme()
{
    QPointer<AppThemeBloc> self(this);
    QString theme;
    try {
        auto read = m_service->load();
        theme = co_await read;
    } catch (const std::exception &e) {
        qCWarning(lcApp) << "cannot read the theme:" << e.what();
        co_return;
    }
    if (!self || m_closed) {
        co_return;
    }
    m_loaded = true;
    m_dark = theme == AppThemeService::kDark;
    emit stateChanged();
}

QCoro::Task<> AppThemeBloc::toggleTheme()
{
    if (!m_loaded || m_closed) {
        co_return;
    }
    QPointer<AppThemeBloc> self(this);
    // The flipped value is applied only after the save succeeds, so a failed write leaves the
    // shown theme unchanged.
    const bool dark = !m_dark;
    try {
        auto write = m_service->save(dark ? AppThemeService::kDark : AppThemeService::kLight);
        co_await write;
    } catch (const std::exception &e) {
        qCWarning(lcApp) << "cannot store the theme:" << e.what();
        co_return;
    }
    if (!self || m_closed) {
        co_return;
    }
    m_dark = dark;
    emit stateChanged();
}
