// Qt Quick Test runner: the application's QML module, its font, and the offscreen platform.
#include "utils/app_design.h"
#include "utils/scene_graph_backend.h"
#include "utils/tinted_icon_provider.h"

#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

// Links the statically built QML module into the test binary so its types are registered without
// loading a plugin at run time.
Q_IMPORT_QML_PLUGIN(VoltaraPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Quick Test calls this once the application object exists, before any QML engine is made, so
    // the font substitution and scene graph backend are in place for every test scene.
    void applicationAvailable()
    {
        AppDesign::installFontSubstitution();
        SceneGraphBackend::chooseDefault();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The engine takes ownership of the provider.
        engine->addImageProvider(QString::fromLatin1(TintedIconProvider::providerId), new TintedIconProvider);
    }
};

// Quick Test creates a Setup object and calls its slots at the matching points.
QUICK_TEST_MAIN_WITH_SETUP(voltara_qml, Setup)

#include "qml_test_main.moc"
