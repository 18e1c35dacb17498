/*
 * Switches Qt Quick to its software renderer unless either backend environment variable is already
 * set, which leaves the user's choice untouched.
 */
#include "scene_graph_backend.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace SceneGraphBackend {

void chooseDefault()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
        return;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace SceneGraphBackend
