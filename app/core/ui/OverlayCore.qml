import QtQuick
import QtQuick.Controls
import Voltara

/**
 * Header of a drop-down panel: a label and an arrow (up while open), underlined in the primary colour while open.
 * The owner holds `open` and flips it on `tapped()`. The panel's content, `overlay`, is anchored under the header
 * while open and drawn above the rest of the window.
 */
Item {
    id: root

    property string label
    property bool open: false
    property Component overlay: null
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property real iconSize: widthClass === "small" ? 20 : 24

    signal tapped()

    implicitWidth: 200
    implicitHeight: widthClass === "small" ? 40 : 48

    Text {
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        elide: Text.ElideRight
        font: DesignSystem.design.paragraph(root.widthClass)
        color: DesignSystem.design.text
    }

    SvgIcon {
        id: arrow

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        size: root.iconSize
        asset: root.open ? "assets/icons/arrow_up.svg" : "assets/icons/arrow_down.svg"
        color: root.open ? DesignSystem.design.primary : DesignSystem.design.text
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        visible: root.open
        color: DesignSystem.design.primary
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    Popup {
        y: root.height
        width: root.width
        padding: 0
        visible: root.open && root.overlay !== null
        closePolicy: Popup.NoAutoClose
        enter: Transition {}
        exit: Transition {}

        background: Rectangle {
            color: DesignSystem.design.overlaySurface
        }

        contentItem: Loader {
            sourceComponent: root.overlay
        }
    }
}
