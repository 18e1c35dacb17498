// Voltara's entry point: the start-up sequence and the composition root.
#include "app_module.h"
#include "root/shell_actions.h"
#include "root/system_tray.h"
#include "routes.h"
#include "screen_modules.h"
#include "utils/app_design.h"

#include "core/platform/app_paths.h"
#include "core/platform/auto_start.h"
#include "core/platform/single_instance.h"
#include "core/platform/log_categories.h"
#include "core/platform/log_file.h"
#include "core/platform/termination_signals.h"
#include "core/registry/service_registry.h"

#include <QApplication>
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
    engine->setInitialProperties({{QStringLiteral("routes"), routeTableForQml()}});
    engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Voltara/root/Main.qml")));
    if (engine->rootObjects().isEmpty()) {
        qCCritical(lcApp) << "the main window could not be loaded";
        return 1;
    }
    // The tray lives from the first display of the root view until the process ends.
    registry->get<SystemTray>()->show();
    qCInfo(lcApp) << "Voltara started; data in" << AppPaths::dataDirectory();

    int code = 0;
    if (QCoreApplication::arguments().contains(QStringLiteral("--self-test"))) {
        // Visit every screen once and fail on any QML warning or error.
        QObject *window = engine->rootObjects().first();
        for (const Route &route : routeTable()) {
            window->setProperty("currentPath", route.path);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        qCInfo(lcApp) << "self-test:" << routeTable().size() << "screens," << qmlWarnings << "QML warnings";
        code = qmlWarnings == 0 ? 0 : 1;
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
