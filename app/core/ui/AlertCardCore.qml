import QtQuick
import Voltara

/**
 * Card of one alert in the alert settings: its title, an add icon (remove once selected) that emits `toggled` with
 * the opposite of `selected`, and, when `expandable`, an arrow that unfolds the card to one labelled check box per
 * option; ticking one emits `optionToggled(index, value)` with the opposite of `optionValues[index]`.
 * `position` is the card's place in its column, kept for the owner's handlers.
 */
Item {
    id: root

    property string title
    property var optionLabels: []
    property var optionValues: []
    property int position: 0
    property bool expandable: false
    property bool selected: false
    property bool expanded: false
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property real foldedHeight: widthClass === "small" ? 40 : 44
    readonly property real iconSize: widthClass === "small" ? 20 : 24

    signal toggled(bool value)
    signal optionToggled(int index, bool value)

    implicitWidth: 360
    implicitHeight: foldedHeight + (optionList.implicitHeight + 12) * internal.unfold
    clip: true

    QtObject {
        id: internal

        property real unfold: root.expandable && root.expanded ? 1 : 0

        // The card is always dark teal, whatever the theme: its texts and icons are white, as on the chips.
        readonly property color ink: "#FFFFFF"

        Behavior on unfold { NumberAnimation { duration: 500; easing.type: Easing.InOutCubic } }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: DesignSystem.design.selectedSurface
    }

    Text {
        x: 16
        width: icons.x - x - 8
        height: root.foldedHeight
        verticalAlignment: Text.AlignVCenter
        text: root.title
        elide: Text.ElideRight
        font: DesignSystem.design.paragraph(root.widthClass)
        color: internal.ink
    }

    Row {
        id: icons

        anchors.right: parent.right
        anchors.rightMargin: 12
        height: root.foldedHeight
        spacing: 8

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize
            height: root.iconSize
            visible: root.expandable

            SvgIcon {
                anchors.fill: parent
                size: root.iconSize
                asset: root.expanded ? "assets/icons/arrow_up.svg" : "assets/icons/arrow_down.svg"
                color: internal.ink
            }

            MouseArea {
                objectName: "expandButton"
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: root.expanded = !root.expanded
            }
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: root.iconSize
            height: root.iconSize

            SvgIcon {
                anchors.fill: parent
                size: root.iconSize
                asset: root.selected ? "assets/icons/remove.svg" : "assets/icons/add.svg"
                color: internal.ink
            }

            MouseArea {
                objectName: "selectionButton"
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: Qt.PointingHandCursor
                onClicked: root.toggled(!root.selected)
            }
        }
    }

    Column {
        id: optionList

        x: 16
        y: root.foldedHeight
        width: parent.width - 32
        spacing: 8
        visible: internal.unfold > 0
        opacity: internal.unfold

        Repeater {
            model: root.optionLabels

            CheckboxWithLabelCore {
                required property var modelData
                required property int index

                objectName: "option" + index
                width: optionList.width
                label: String(modelData)
                value: !!root.optionValues[index]
                labelColor: internal.ink
                widthClass: root.widthClass
                onToggled: newValue => root.optionToggled(index, newValue)
            }
        }
    }
}
