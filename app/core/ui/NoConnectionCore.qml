import QtQuick
import Voltara

/**
 * What a screen shows instead of its data while no UPS is connected: optionally a card that says the data is
 * missing, then the disconnected-USB icon with what to check.
 */
Item {
    id: root

    property bool showCard: false
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property real iconSize: widthClass === "large" ? 120 : widthClass === "medium" ? 96 : 72

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: root.widthClass === "small" ? 16 : 24

        Rectangle {
            objectName: "noConnectionCard"
            visible: root.showCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: cardColumn.implicitWidth + 2 * cardColumn.x
            height: cardColumn.implicitHeight + 2 * cardColumn.y
            radius: 16
            color: DesignSystem.design.cardSurface

            Column {
                id: cardColumn
                x: root.widthClass === "small" ? 16 : 24
                y: x
                spacing: 8

                Text {
                    text: "Status do UPS"
                    font: root.widthClass === "large" ? DesignSystem.design.h4(Font.Bold)
                                                      : DesignSystem.design.p1(Font.Bold)
                    color: DesignSystem.design.text
                }

                Text {
                    text: "Nenhum dado foi encontrado devido problema de conexão!"
                    font: DesignSystem.design.paragraph(root.widthClass)
                    color: DesignSystem.design.text
                }
            }
        }

        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            asset: "assets/icons/usb_not_connected.svg"
            color: DesignSystem.design.muted
            size: root.iconSize
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "UPS não conectado"
            font: root.widthClass === "small" ? DesignSystem.design.h4(Font.Bold) : DesignSystem.design.h3(Font.Bold)
            color: DesignSystem.design.text
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: "Verifique a conexão USB ou as configurações de rede em caso de comunicação remota."
            font: DesignSystem.design.paragraph(root.widthClass)
            color: DesignSystem.design.text
        }
    }
}
