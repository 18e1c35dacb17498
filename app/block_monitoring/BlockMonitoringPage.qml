import QtQuick
import Voltara

// The "Monitor" screen: the status panel beside the block diagram whose lines show where the power flows.
Item {
    id: page

    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)
    property var bloc: null
    readonly property var design: DesignSystem.design
    readonly property bool loading: !bloc || bloc.state === "loading"
    readonly property bool connected: bloc !== null && bloc.state === "connected"
    readonly property real panelWidth: widthClass === "large" ? 405 : widthClass === "small" ? 270 : 325
    // Each class's drawing: the lines' reach, where the blocks sit and how big they are.
    readonly property var geometry: widthClass === "large"
        ? { halfWidth: 490, height: 420, diameter: 60, stabilizer: Qt.point(0, 118), battery: Qt.point(-145, 365.6),
            inverter: Qt.point(380, 365.6), stroke: 6 }
        : widthClass === "small"
        ? { halfWidth: 225, height: 250, diameter: 40, stabilizer: Qt.point(0, 62), battery: Qt.point(-70, 210),
            inverter: Qt.point(160, 210), stroke: 3 }
        : { halfWidth: 270, height: 330, diameter: 49, stabilizer: Qt.point(0, 80), battery: Qt.point(-85.5, 280),
            inverter: Qt.point(195, 280), stroke: 4 }

    implicitHeight: Math.max(panel.implicitHeight, geometry.height + 40)

    Component.onCompleted: bloc = ScreenModules.open("/block_monitoring/")
    Component.onDestruction: if (bloc) ScreenModules.close(bloc)

    function severityColor(severity) {
        return severity === "danger" ? design.dangerRed : severity === "alert" ? design.warningAmber : design.primary
    }
    function blockColor(name) {
        if (loading)
            return design.disabled
        if (name === "battery" && bloc.activeBlocks.battery)
            return severityColor(bloc.batterySeverity)
        return bloc.activeBlocks[name] ? design.primary : design.inactive
    }

    NoConnectionCore {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.bloc !== null && page.bloc.state === "disconnected"
        showCard: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 32
        visible: page.bloc === null || page.bloc.state !== "disconnected"

        Rectangle {
            id: panel
            width: page.panelWidth
            implicitHeight: rows.implicitHeight + 48
            height: implicitHeight
            radius: 16
            color: page.design.cardSurface

            Column {
                id: rows
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                Text {
                    text: "Status do UPS"
                    font: page.widthClass === "large" ? page.design.h4(700) : page.design.p1(700)
                    color: page.design.text
                }
                Repeater {
                    model: page.connected ? page.bloc.rows : 6
                    delegate: Item {
                        required property var modelData
                        width: rows.width
                        height: 28
                        Rectangle {
                            anchors.fill: parent
                            visible: !page.connected
                            radius: 6
                            color: page.design.buttonSurface
                        }
                        Row {
                            visible: page.connected
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter
                            SvgIcon {
                                asset: page.connected ? modelData.icon : ""
                                size: 22
                                color: page.design.text
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                text: page.connected ? modelData.label + ":" : ""
                                font: page.design.paragraph(page.widthClass)
                                color: page.design.text
                            }
                            Text {
                                text: page.connected ? modelData.value + modelData.unit : ""
                                font: page.design.paragraph(page.widthClass, 700)
                                color: page.connected ? page.severityColor(modelData.severity) : page.design.text
                            }
                        }
                    }
                }
            }
        }

        Item {
            id: drawing
            width: page.geometry.halfWidth * 2 + 20
            height: page.geometry.height

            // The drawing's origin: the middle of its top edge.
            Item {
                id: origin
                x: drawing.width / 2
                y: 0

                Repeater {
                    model: page.bloc ? page.bloc.linePoints(page.widthClass) : []
                    delegate: PowerLine {
                        required property var modelData
                        points: modelData.points
                        strokeWidth: page.geometry.stroke
                        animated: page.bloc ? page.bloc.animatedLines[modelData.name] === true : true
                        baseColor: page.loading ? page.design.disabled : page.design.primary
                    }
                }

                DiagramBlock {
                    centreX: page.geometry.stabilizer.x
                    centreY: page.geometry.stabilizer.y
                    diameter: page.geometry.diameter
                    icon: "assets/icons/raw_stabilizer.svg"
                    caption: "Estabilizador"
                    color: page.blockColor("stabilizer")
                    widthClass: page.widthClass
                }
                DiagramBlock {
                    centreX: page.geometry.battery.x
                    centreY: page.geometry.battery.y
                    diameter: page.geometry.diameter
                    icon: "assets/icons/raw_battery.svg"
                    caption: "Bateria"
                    color: page.blockColor("battery")
                    widthClass: page.widthClass
                }
                DiagramBlock {
                    centreX: page.geometry.inverter.x
                    centreY: page.geometry.inverter.y
                    diameter: page.geometry.diameter
                    icon: "assets/icons/raw_inverter.svg"
                    caption: "Inversor"
                    color: page.blockColor("inverter")
                    widthClass: page.widthClass
                }
            }
        }
    }
}
