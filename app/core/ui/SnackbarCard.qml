import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Voltara

/**
 * One notice as SnackbarHost draws it, at the top right of its parent. It slides down, counts its life once a
 * second (not while the pointer rests on it, when it also grows a little), slides back up and emits `finished()`;
 * the host then destroys it.
 */
Item {
    id: card

    property string type: "success"
    property string message
    property var action: null
    property int lifeSeconds: 6
    property string widthClass: "medium"

    readonly property color typeColor: Snackbar.typeColor(type)
    readonly property int elapsedSeconds: internal.elapsed
    readonly property bool hovered: hover.hovered
    readonly property bool closing: internal.closing
    readonly property alias actionButton: actionButton
    readonly property alias closeButton: closeButton

    signal finished()

    /** Slides the notice out; `finished()` follows. */
    function dismiss() {
        if (internal.closing)
            return
        internal.closing = true
        slideIn.stop()
        slideOut.start()
    }

    width: widthClass === "large" ? 400 : widthClass === "medium" ? 352 : 320
    height: body.implicitHeight + 2 * body.anchors.margins
    x: parent ? parent.width - width - 12 : 0
    // 0: out of sight above the top edge, 1: in place, 72 pixels down.
    y: -height - 24 + internal.shown * (72 + height + 24)
    scale: hover.hovered && !internal.closing ? 1.05 : 1

    Behavior on scale {
        NumberAnimation { duration: 700; easing.type: Easing.OutCubic }
    }

    Component.onCompleted: slideIn.start()

    QtObject {
        id: internal
        property real shown: 0
        property int elapsed: 0
        property bool closing: false
    }

    NumberAnimation {
        id: slideIn
        target: internal
        property: "shown"
        to: 1
        duration: 1200
        easing.type: Easing.OutCubic
    }

    NumberAnimation {
        id: slideOut
        target: internal
        property: "shown"
        to: 0
        duration: 600
        easing.type: Easing.InCubic
        onFinished: card.finished()
    }

    // The life is looked at once a second; the pointer resting on the card stops the count.
    Timer {
        interval: 1000
        repeat: true
        running: !internal.closing && !hover.hovered
        onTriggered: {
            internal.elapsed += 1
            if (internal.elapsed >= card.lifeSeconds)
                card.dismiss()
        }
    }

    HoverHandler {
        id: hover
    }

    ShadowCore {
        anchors.fill: surface
        anchors.topMargin: 4
        spread: 12
        radius: surface.radius
    }

    // A thin rim in the notice's colour.
    Rectangle {
        anchors.fill: surface
        anchors.margins: -2
        radius: surface.radius + 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(card.typeColor.r, card.typeColor.g, card.typeColor.b, 0.6)
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 16
        color: DesignSystem.design.secondary
    }

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            SvgIcon {
                Layout.alignment: Qt.AlignTop
                asset: Snackbar.typeIcon(card.type)
                color: card.typeColor
                size: card.widthClass === "large" ? 30 : card.widthClass === "medium" ? 25 : 20
            }

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: card.message
                wrapMode: Text.WordWrap
                font: DesignSystem.design.paragraph(card.widthClass)
                color: DesignSystem.design.text
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            AbstractButton {
                id: actionButton
                implicitWidth: label.implicitWidth + 16
                implicitHeight: 32
                hoverEnabled: true
                contentItem: Text {
                    id: label
                    text: Snackbar.actionLabel(card.type)
                    font: DesignSystem.design.paragraph(card.widthClass, Font.Bold)
                    color: card.typeColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: actionButton.hovered ? 0.8 : 1
                }
                background: Item {}
                onClicked: {
                    try {
                        if (card.action)
                            card.action()
                    } finally {
                        card.dismiss()
                    }
                }
            }

            AbstractButton {
                id: closeButton
                implicitWidth: 32
                implicitHeight: 32
                hoverEnabled: true
                contentItem: SvgIcon {
                    asset: "assets/icons/close.svg"
                    color: DesignSystem.design.text
                    size: 20
                    opacity: closeButton.hovered ? 0.8 : 1
                }
                background: Item {}
                onClicked: card.dismiss()
            }
        }
    }
}
