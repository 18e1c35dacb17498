/*
 * Prepares a Quick window for a screenshot and saves its picture. It resizes the window, sets the
 * route property the views read, waits for the theme, switches it if asked, lets data settle and
 * optionally closes dialogs. It then grabs and writes the image and answers whether the file was
 * written.
 */
#include "window_capture.h"

#include "core/platform/log_categories.h"
#include "theme/app_theme_bloc.h"

#include <QCoroTimer>
#include <QImage>
#include <QQuickWindow>

QCoro::Task<bool> captureWindow(QQuickWindow *window, AppThemeBloc &theme, CaptureRequest request)
{
    window->resize(request.size);
    window->setProperty("currentPath", request.route);
    // The theme loads on its own at start; wait for it before changing it.
    for (int i = 0; i < 50 && !theme.loaded(); ++i) {
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(100));
        co_await pause;
    }
    if (request.dark && theme.loaded() && theme.dark() != *request.dark) {
        auto toggling = theme.toggleTheme();
        co_await toggling;
    }
    auto settling = QCoro::sleepFor(request.settle);
    co_await settling;
    if (request.closeDialogs) {
        QMetaObject::invokeMethod(window, "closeDialogs");
        // Let their closing transitions end.
        auto closing = QCoro::sleepFor(std::chrono::milliseconds(500));
        co_await closing;
    }
    const QImage picture = window->grabWindow();
    if (picture.isNull() || !picture.save(request.file)) {
        qCWarning(lcApp) << "the window could not be captured to" << request.file;
        co_return false;
    }
    qCInfo(lcApp) << "captured" << request.route << "at" << request.size << "to" << request.file;
    co_return true;
}
