import QtQuick
import Voltara

// One reading of the dashboard: the icon in a circle of its severity colour, the label, the value and unit; a
// warning tooltip after 300 ms when the severity has a message; outlined and raised while hovered.
Item {
    id: card

    property var model: ({})
    property string widthClass: "medium"
    readonly property var design: DesignSystem.design
    readonly property color severityColor: model.severity === "danger" ? design.dangerRed
                                          : model.severity === "alert" ? design.warningAmber : design.primary
    readonly property color surface: model.severity === "danger" ? design.dangerCard
                                    : model.severity === "alert" ? design.warningCard : design.cardSurface
    readonly property real scale_: widthClass === "large" ? 1.25 : widthClass === "small" ? 0.85 : 1

    implicitWidth: 290
    implicitHeight: 120

    TooltipCore {
        anchors.fill: parent
        enabled: (card.model.tooltipMessage || "").length > 0
        title: card.model.tooltipTitle || ""
        message: card.model.tooltipMessage || ""
        backgroundColor: card.severityColor

        Rectangle {
            id: face
            anchors.fill: parent
            radius: 16
            color: card.model.severity === "none" ? card.design.cardSurface
                                                  : Qt.rgba(card.surface.r, card.surface.g, card.surface.b, 0.3)
            border.width: hover.hovered ? 2 : 0
            border.color: card.severityColor
            y: hover.hovered ? -3 : 0
            Behavior on y { NumberAnimation { duration: 150 } }

            HoverHandler { id: hover }

            Row {
                anchors.fill: parent
                anchors.margins: 20 * card.scale_
                spacing: 16 * card.scale_

                Rectangle {
                    width: 56 * card.scale_
                    height: width
                    radius: width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: Qt.rgba(card.severityColor.r, card.severityColor.g, card.severityColor.b, 0.2)

                    SvgIcon {
                        anchors.centerIn: parent
                        asset: card.model.icon || ""
                        size: 30 * card.scale_
                        color: card.severityColor
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 72 * card.scale_
                    spacing: 6 * card.scale_

                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: card.model.label || ""
                        font: card.design.paragraph(card.widthClass)
                        color: card.design.text
                    }
                    Text {
                        text: (card.model.title || "") + (card.model.unit ? " " + card.model.unit : "")
                        font: card.widthClass === "small" ? card.design.h4(700) : card.design.h3(700)
                        color: card.severityColor
                    }
                }
            }
        }
    }
}
