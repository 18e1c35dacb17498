#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

class AppThemeBloc;
class QQuickWindow;

/** What `--screenshot` asks for: the screen, the window size, the theme and how long to let live data arrive. */
struct CaptureRequest {
    QString file;
    QString route = QStringLiteral("/");
    QSize size{1366, 768};
    std::optional<bool> dark;
    std::chrono::milliseconds settle{std::chrono::seconds(5)};
    /** Close the notices that popped up meanwhile, to see the screen itself. */
    bool closeDialogs = true;
};

/**
 * Shows `route` at the requested size and theme, waits for the data to settle, saves the window's picture to the
 * file and answers whether it was written. Used to look at the screens under a virtual display.
 */
[[nodiscard]] QCoro::Task<bool> captureWindow(QQuickWindow *window, AppThemeBloc &theme, CaptureRequest request);
