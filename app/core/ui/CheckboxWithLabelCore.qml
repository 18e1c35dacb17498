import QtQuick
import Voltara

/**
 * Check box and label side by side; a tap anywhere on them emits `toggled` with the opposite of `value`, which the
 * owner holds. `labelAlignment` (Qt.AlignLeft, Qt.AlignHCenter, Qt.AlignRight) places the pair in the control's
 * width.
 */
Item {
    id: root

    property bool value: false
    property string label
    property int labelAlignment: Qt.AlignLeft
    property color labelColor: DesignSystem.design.text
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    signal toggled(bool value)

    implicitWidth: box.implicitWidth + (labelText.visible ? row.spacing + labelText.implicitWidth : 0)
    implicitHeight: Math.max(box.implicitHeight, labelText.implicitHeight)

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        x: root.labelAlignment & Qt.AlignRight ? root.width - width
            : root.labelAlignment & Qt.AlignHCenter ? (root.width - width) / 2 : 0
        spacing: 8

        CheckboxCore {
            id: box

            anchors.verticalCenter: parent.verticalCenter
            value: root.value
            animationDuration: 250
            widthClass: root.widthClass
        }

        Text {
            id: labelText

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - box.width - row.spacing))
            visible: root.label.length > 0
            text: root.label
            elide: Text.ElideRight
            font: DesignSystem.design.paragraph(root.widthClass)
            color: root.enabled ? root.labelColor : DesignSystem.design.disabled
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.value)
    }
}
