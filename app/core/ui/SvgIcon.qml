import QtQuick
import Qt5Compat.GraphicalEffects

/**
 * An SVG asset of the module, named by its path ("assets/icons/ok.svg"), drawn at `size` and tinted with `color`
 * unless that is left transparent.
 */
Item {
    id: root

    property string asset
    property color color: "transparent"
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        source: root.asset.length > 0 ? "qrc:/qt/qml/Voltara/" + root.asset : ""
        sourceSize: Qt.size(Math.max(1, root.width), Math.max(1, root.height))
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: root.color.a === 0
    }

    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.color
        visible: root.color.a > 0
    }
}
