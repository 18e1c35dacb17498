import QtQuick
import Voltara

// The start screen: eight live cards and the severity legend, or the no-connection card.
Item {
    id: page

    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)
    property var bloc: null
    readonly property var design: DesignSystem.design
    readonly property real gap: widthClass === "large" ? 32 : 16

    implicitHeight: content.implicitHeight

    Component.onCompleted: bloc = ScreenModules.open("/")
    Component.onDestruction: if (bloc) ScreenModules.close(bloc)

    NoConnectionCore {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.bloc !== null && page.bloc.state === "disconnected"
        showCard: false
    }

    Column {
        id: content
        width: parent.width
        spacing: page.gap
        visible: page.bloc === null || page.bloc.state !== "disconnected"

        Flow {
            id: cards
            readonly property real cardWidth: page.widthClass === "large" ? 380 : page.widthClass === "small" ? 240 : 290
            readonly property real cardHeight: page.widthClass === "large" ? 150 : page.widthClass === "small" ? 100 : 120
            // As many cards per row as fit, at most four, the rows centred.
            readonly property int perRow: Math.max(1, Math.min(4, Math.floor((content.width + page.gap) / (cardWidth + page.gap))))
            width: perRow * (cardWidth + page.gap) - page.gap
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: page.gap

            Repeater {
                model: page.bloc && page.bloc.state === "connected" ? page.bloc.cards : []
                delegate: StatusCard {
                    required property var modelData
                    width: cards.cardWidth
                    height: cards.cardHeight
                    model: modelData
                    widthClass: page.widthClass
                }
            }
            Repeater {
                model: page.bloc && page.bloc.state === "connected" ? 0 : 8
                delegate: Rectangle {
                    width: cards.cardWidth
                    height: cards.cardHeight
                    radius: 16
                    color: page.design.buttonSurface
                    SequentialAnimation on opacity {
                        loops: Animation.Infinite
                        NumberAnimation { from: 1; to: 0.5; duration: 800 }
                        NumberAnimation { from: 0.5; to: 1; duration: 800 }
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            Repeater {
                model: [{ label: "Normal", color: page.design.primary },
                        { label: "Alerta", color: page.design.warningAmber },
                        { label: "Falha", color: page.design.dangerRed }]
                delegate: Row {
                    required property var modelData
                    spacing: 8
                    readonly property bool loading: !page.bloc || page.bloc.state !== "connected"
                    Rectangle {
                        width: 12; height: 12; radius: 6
                        anchors.verticalCenter: parent.verticalCenter
                        color: parent.loading ? page.design.buttonSurface : modelData.color
                    }
                    Text {
                        text: modelData.label
                        font: page.design.paragraph(page.widthClass)
                        color: parent.loading ? page.design.buttonSurface : page.design.text
                    }
                }
            }
        }
    }
}
