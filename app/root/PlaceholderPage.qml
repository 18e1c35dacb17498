import QtQuick
import QtQuick.Controls

// Stands in for a screen that is not built yet.
Page {
    property var route

    Label {
        anchors.centerIn: parent
        text: route ? route.page + "\n" + route.path : ""
        horizontalAlignment: Text.AlignHCenter
    }
}
