// Voltara's entry point: the start-up sequence and the composition root.
#include "app_module.h"
#include "root/shell_actions.h"
#include "root/window_capture.h"
#include "root/system_tray.h"
#include "routes.h"
#include "screen_modules.h"
#include "utils/app_design.h"
#include "utils/scene_graph_backend.h"
#include "utils/tinted_icon_provider.h"

#include "core/platform/app_paths.h"
#include "core/platform/auto_start.h"
#include "core/platform/single_instance.h"
#include "core/platform/log_categories.h"
#include "core/platform/log_file.h"
#include "core/platform/termination_signals.h"
#include "core/registry/service_registry.h"
#include "theme/app_theme_bloc.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickWindow>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQmlError>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

Q_IMPORT_QML_PLUGIN(VoltaraPlugin)

int main(int argc, char *argv[])
{
    // 1. The user-interface toolkit.
    QApplication app(argc, argv);
    // The window hides on close and the tray brings it back: only an explicit choice ends the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("voltara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Voltara"));
    QApplication::setApplicationVersion(QStringLiteral(VOLTARA_VERSION));
    AppDesign::installFontSubstitution();
    SceneGraphBackend::chooseDefault();

    QCommandLineParser options;
    options.addOptions({
        {QStringLiteral("self-test"), QStringLiteral("Visit every screen and fail on any QML warning.")},
        {QStringLiteral("screenshot"), QStringLiteral("Save a picture of a screen to <file> and quit."),
         QStringLiteral("file")},
        {QStringLiteral("route"), QStringLiteral("The screen to capture."), QStringLiteral("path"), QStringLiteral("/")},
        {QStringLiteral("size"), QStringLiteral("The window size to capture."), QStringLiteral("WxH"),
         QStringLiteral("1366x768")},
        {QStringLiteral("theme"), QStringLiteral("The theme to capture: dark or light."), QStringLiteral("theme")},
        {QStringLiteral("settle"), QStringLiteral("Seconds to let live data arrive before capturing."),
         QStringLiteral("seconds"), QStringLiteral("8")},
        {QStringLiteral("keep-dialogs"), QStringLiteral("Capture the notices that popped up too.")},
        {QStringLiteral("hidden"), QStringLiteral("Start with the window hidden, as after closing it to the tray.")},
    });
    options.addHelpOption();
    options.process(app);

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, &QCoreApplication::quit);

    // 2. The window manager is Qt's own; the window comes with the root view (step 6) and shows itself when ready.
    // 3. The start at logon, re-created at every start in case the user removed it.
    AutoStart::enable(QCoreApplication::applicationFilePath());

    // 5. A second instance leaves at once, silently, without touching the first.
    SingleInstance instance(AppPaths::dataDirectory());
    if (!instance.isFirst()) {
        return 0;
    }
    // Only the first instance writes the log: a second one must not rotate the files under it.
    LogFile::install(AppPaths::logDirectory());

    // 6. The registry: starting it makes every singleton, whose constructors start the background activity.
    auto registry = std::make_unique<ServiceRegistry>();
    AppModule::registerServices(*registry);
    registry->start();
    exposeShellToQml(*registry);
    ScreenModules screens(*registry);
    qmlRegisterSingletonInstance("Voltara", 1, 0, "ScreenModules", &screens);

    auto engine = std::make_unique<QQmlApplicationEngine>();
    int qmlWarnings = 0;
    QObject::connect(engine.get(), &QQmlEngine::warnings, [&qmlWarnings](const QList<QQmlError> &warnings) {
        qmlWarnings += static_cast<int>(warnings.size());
    });
    // The module's QML files are found through its qmldir in the resources (not a default path before Qt 6.5).
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->addImageProvider(QString::fromLatin1(TintedIconProvider::providerId), new TintedIconProvider);
    QVariantMap initialProperties{{QStringLiteral("routes"), routeTableForQml()}};
    if (options.isSet(QStringLiteral("hidden"))) {
        initialProperties.insert(QStringLiteral("visible"), false);
    }
    engine->setInitialProperties(initialProperties);
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Voltara/root/Main.qml")));
    if (engine->rootObjects().isEmpty()) {
        qCCritical(lcApp) << "the main window could not be loaded";
        return 1;
    }
    // The tray lives from the first display of the root view until the process ends.
    registry->get<SystemTray>()->show();
    qCInfo(lcApp) << "Voltara started; data in" << AppPaths::dataDirectory();

    int code = 0;
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    // Start-up measurements read this line's time in the log.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [] { qCDebug(lcApp) << "first frame"; },
        Qt::SingleShotConnection);
    if (options.isSet(QStringLiteral("self-test"))) {
        // Visit every screen once and fail on any QML warning or error.
        for (const Route &route : routeTable()) {
            window->setProperty("currentPath", route.path);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        qCInfo(lcApp) << "self-test:" << routeTable().size() << "screens," << qmlWarnings << "QML warnings";
        code = qmlWarnings == 0 ? 0 : 1;
    } else if (options.isSet(QStringLiteral("screenshot"))) {
        CaptureRequest request;
        request.file = options.value(QStringLiteral("screenshot"));
        request.route = options.value(QStringLiteral("route"));
        const QStringList size = options.value(QStringLiteral("size")).split(QLatin1Char('x'));
        if (size.size() == 2) {
            request.size = QSize(size.at(0).toInt(), size.at(1).toInt());
        }
        if (options.isSet(QStringLiteral("theme"))) {
            request.dark = options.value(QStringLiteral("theme")) != QLatin1String("light");
        }
        request.settle = std::chrono::seconds(options.value(QStringLiteral("settle")).toInt());
        request.closeDialogs = !options.isSet(QStringLiteral("keep-dialogs"));
        auto capture = [](QQuickWindow *shown, AppThemeBloc *theme, CaptureRequest wanted) -> QCoro::Task<> {
            const bool written = co_await captureWindow(shown, *theme, std::move(wanted));
            QCoreApplication::exit(written ? 0 : 1);
        };
        auto capturing = capture(window, registry->get<AppThemeBloc>().get(), std::move(request));
        code = QApplication::exec();
    } else {
        code = QApplication::exec();
    }

    // The views go first, then the services they used, newest first.
    engine.reset();
    screens.closeAll();
    registry->release();
    registry.reset();
    qCInfo(lcApp) << "Voltara stopped";
    LogFile::uninstall();
    return code;
}
