import QtQuick
import QtQuick.Controls
import Voltara

// The floating button shown while an action or an export runs: a spinning ring around the "in progress" icon that
// opens the list of what runs; actions can be interrupted from there after a confirmation.
Item {
    id: root

    property var model: RunningEventModel
    readonly property var design: DesignSystem.design
    property bool panelOpen: false

    signal interruptRequested()

    visible: model !== null && model.visible
    width: 64
    height: 64
    onVisibleChanged: if (!visible) panelOpen = false

    // Slides in from the bottom right when it first appears.
    transform: Translate { id: slide; x: 0; y: 0 }
    Component.onCompleted: entrance.start()
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: slide; property: "x"; from: 120; to: 0; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; from: 120; to: 0; duration: 700; easing.type: Easing.OutCubic }
    }

    Rectangle {
        id: button
        objectName: "runningEventButton"
        anchors.fill: parent
        radius: width / 2
        color: root.design.primary
        scale: hover.hovered ? 1.1 : 1
        Behavior on scale { NumberAnimation { duration: 150 } }

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: root.panelOpen = !root.panelOpen }

        SvgIcon {
            anchors.centerIn: parent
            asset: "assets/icons/ongoing_event.svg"
            size: 30
            color: "white"
        }
        BusyIndicator {
            anchors.fill: parent
            anchors.margins: -4
            running: root.visible
            palette.dark: "white"
        }
    }

    // The list of what runs, growing from the bottom-right corner.
    Rectangle {
        id: panel
        objectName: "eventTile"
        anchors.right: parent.right
        anchors.bottom: parent.top
        anchors.bottomMargin: 12
        width: 320
        height: list.implicitHeight + 32
        radius: 16
        color: root.design.cardSurface
        border.color: root.design.outline
        transformOrigin: Item.BottomRight
        scale: root.panelOpen ? 1 : 0
        visible: scale > 0
        Behavior on scale { NumberAnimation { duration: 200 } }

        Column {
            id: list
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10

            Text {
                text: "EXECUTANDO"
                font: root.design.p1(700)
                color: root.design.text
            }
            Rectangle { width: parent.width; height: 1; color: root.design.divider }

            Repeater {
                model: root.model ? root.model.items : []
                delegate: Item {
                    required property var modelData
                    width: list.width
                    height: Math.max(28, label.implicitHeight)

                    Rectangle {
                        id: dot
                        width: 10
                        height: 10
                        radius: 5
                        anchors.verticalCenter: parent.verticalCenter
                        color: root.design.primary
                        SequentialAnimation on opacity {
                            loops: Animation.Infinite
                            NumberAnimation { from: 1; to: 0.2; duration: 480 }
                            NumberAnimation { from: 0.2; to: 1; duration: 480 }
                        }
                    }
                    Text {
                        id: label
                        anchors.left: dot.right
                        anchors.leftMargin: 10
                        anchors.right: close.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.description
                        wrapMode: Text.Wrap
                        font: root.design.p2()
                        color: root.design.text
                    }
                    SvgIcon {
                        id: close
                        objectName: "interruptButton"
                        visible: modelData.isEvent
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        asset: "assets/icons/close.svg"
                        size: visible ? 20 : 0
                        color: root.design.dangerRed
                        TapHandler { onTapped: root.interruptRequested() }
                    }
                }
            }
        }
    }
}
