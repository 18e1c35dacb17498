import QtQuick
import Voltara

/**
 * Square check box, 30 pixels on large windows and 20 otherwise. The owner holds `value`: a tap emits `toggled`
 * with the opposite value; a disabled box ignores taps. `lightStyle` draws the ticked box in white, for green rows.
 */
Item {
    id: root

    property bool value: false
    property bool lightStyle: false
    property int animationDuration: 0
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property real boxSize: widthClass === "large" ? 30 : 20

    signal toggled(bool value)

    implicitWidth: boxSize
    implicitHeight: boxSize

    Rectangle {
        id: box

        readonly property color markColor: root.lightStyle ? "#FFFFFF" : DesignSystem.design.primary

        anchors.centerIn: parent
        width: root.boxSize
        height: root.boxSize
        radius: 6
        color: "transparent"
        border.width: 2
        border.color: root.value ? markColor
                                 : root.enabled ? DesignSystem.design.inputText : DesignSystem.design.inactive

        Behavior on border.color { ColorAnimation { duration: root.animationDuration } }

        SvgIcon {
            anchors.centerIn: parent
            size: root.boxSize - 6
            asset: "assets/icons/check.svg"
            color: box.markColor
            opacity: root.value ? 1 : 0
            scale: root.value ? 1 : 0.6

            Behavior on opacity { NumberAnimation { duration: root.animationDuration } }
            Behavior on scale { NumberAnimation { duration: root.animationDuration; easing.type: Easing.OutBack } }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.value)
    }
}
