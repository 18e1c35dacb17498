import QtQuick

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
        anchors.fill: parent
        // Half-transparent tints keep their alpha in the drawing, so the colour's own alpha is carried as #AARRGGBB.
        source: root.asset.length === 0 ? ""
              : "image://icon/" + root.asset + (root.color.a > 0 ? "?color=" + encodeURIComponent(root.color.toString()) : "")
        sourceSize: Qt.size(Math.max(1, Math.ceil(root.width)), Math.max(1, Math.ceil(root.height)))
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
