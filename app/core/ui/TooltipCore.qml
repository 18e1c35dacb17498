import QtQuick
import QtQuick.Controls
import Voltara

/**
 * Wraps one child and, while the pointer rests on it for `wait` milliseconds, shows a bubble under it with `title`
 * in bold and `message` below. With `enabled` false only the child is there; unlike an item's own `enabled`, this
 * leaves the child itself working.
 */
Item {
    id: root

    default property alias content: holder.data
    property int wait: 300
    property string title
    property string message
    property color backgroundColor: "#444444"
    property real innerMargin: 8
    property bool enabled: true
    /** True while the bubble is up. */
    readonly property bool shown: bubble.visible

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    HoverHandler {
        id: hover
        enabled: root.enabled
    }

    Timer {
        id: delay
        interval: root.wait
        running: root.enabled && hover.hovered
        onTriggered: bubble.open()
    }

    Connections {
        target: hover
        function onHoveredChanged() {
            if (!hover.hovered)
                bubble.close()
        }
    }

    onEnabledChanged: {
        if (!enabled)
            bubble.close()
    }

    Popup {
        id: bubble

        x: (root.width - width) / 2
        y: root.height + 4
        margins: 8
        padding: root.innerMargin
        // Only the pointer leaving (or the tooltip being disabled) takes it away.
        closePolicy: Popup.CloseOnEscape

        background: Rectangle {
            color: root.backgroundColor
            radius: 4
        }

        contentItem: Column {
            spacing: 2

            Text {
                objectName: "tooltipTitle"
                visible: text.length > 0
                text: root.title
                font: DesignSystem.design.p2(Font.Bold)
                color: DesignSystem.design.text
            }

            Text {
                objectName: "tooltipMessage"
                visible: text.length > 0
                width: Math.min(implicitWidth, 320)
                text: root.message
                wrapMode: Text.Wrap
                font: DesignSystem.design.p2()
                color: DesignSystem.design.text
            }
        }
    }
}
