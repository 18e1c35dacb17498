import QtQuick
import Voltara

// A block of the diagram: an icon in a circle, centred on (centreX, centreY) of the drawing, with its caption below.
Item {
    id: block

    property real centreX: 0
    property real centreY: 0
    property real diameter: 48
    property string icon
    property string caption
    property color color: DesignSystem.design.primary
    property string widthClass: "medium"

    x: centreX - diameter / 2
    y: centreY - diameter / 2
    width: diameter
    height: diameter

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: DesignSystem.design.cardSurface
        border.width: 3
        border.color: block.color
        Behavior on border.color { ColorAnimation { duration: 200 } }

        SvgIcon {
            anchors.centerIn: parent
            asset: block.icon
            size: block.diameter * 0.55
            color: block.color
        }
    }

    Text {
        anchors.top: parent.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: block.caption
        font: DesignSystem.design.paragraph(block.widthClass, 700)
        color: block.color
    }
}
