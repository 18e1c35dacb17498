import QtQuick
import Voltara

/**
 * On/off switch with its label to the right. The owner holds `value`: a tap only emits `toggled` with the opposite
 * value, and the knob moves when the owner sets it.
 */
Item {
    id: root

    property bool value: false
    property string label
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    signal toggled(bool value)

    implicitWidth: track.width + (labelText.visible ? 8 + labelText.implicitWidth : 0)
    implicitHeight: Math.max(track.height, labelText.visible ? labelText.implicitHeight : 0)

    Rectangle {
        id: track

        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 20
        radius: height / 2
        color: root.value ? DesignSystem.design.primary : DesignSystem.design.inputOutline
        opacity: root.enabled ? 1 : 0.5

        Behavior on color { ColorAnimation { duration: 300 } }

        Rectangle {
            objectName: "knob"
            x: root.value ? 16 : 0
            width: 20
            height: 20
            radius: 10
            color: "#FFFFFF"
            border.width: 1
            border.color: DesignSystem.design.inputOutline

            Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        }
    }

    Text {
        id: labelText

        anchors.left: track.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.label.length > 0
        text: root.label
        elide: Text.ElideRight
        font: DesignSystem.design.paragraph(root.widthClass)
        color: root.enabled ? DesignSystem.design.text : DesignSystem.design.disabled
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.value)
    }
}
