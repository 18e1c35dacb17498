import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    id: window

    required property var routes
    property string currentPath: "/"

    width: 1280
    height: 800
    visible: true
    title: "Voltara"

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            Layout.preferredWidth: 260
            Layout.fillHeight: true
            model: window.routes
            delegate: ItemDelegate {
                required property var modelData
                width: ListView.view.width
                text: modelData.path
                highlighted: modelData.path === window.currentPath
                onClicked: window.currentPath = modelData.path
            }
        }

        PlaceholderPage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            route: window.routes.find(r => r.path === window.currentPath)
        }
    }
}
