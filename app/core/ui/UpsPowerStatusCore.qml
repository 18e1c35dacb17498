import QtQuick
import Voltara

/**
 * The power-source indicator of the window header. `model` is the power-status holder (any object with `state`,
 * `tooltipTitle`, `tooltipMessage` and `iconAsset`): a shimmering icon while loading, a red warning on a UPS
 * failure, otherwise the state's icon with its tooltip; on battery and while charging the icon pulses.
 */
Item {
    id: root

    property QtObject model
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property string powerState: model ? model.state : "loading"
    readonly property real iconSize: widthClass === "large" ? 48 : widthClass === "medium" ? 32 : 25
    readonly property bool pulsing: powerState === "batteryMode" || powerState === "connectedAndCharging"

    implicitWidth: iconSize
    implicitHeight: iconSize

    TooltipCore {
        id: tooltip
        objectName: "powerStatusTooltip"

        anchors.fill: parent
        enabled: root.powerState !== "loading"
        title: root.model ? root.model.tooltipTitle : ""
        message: root.model ? root.model.tooltipMessage : ""
        backgroundColor: root.powerState === "disconnected" ? DesignSystem.design.dangerRed : "#444444"

        SvgIcon {
            id: icon
            objectName: "powerStatusIcon"

            size: root.iconSize
            asset: root.powerState === "failure" ? "assets/icons/warning.svg"
                                             : (root.model ? root.model.iconAsset
                                                           : "assets/icons/ups_power_status_loading.svg")
            color: {
                switch (root.powerState) {
                case "failure":
                case "disconnected":
                    return DesignSystem.design.dangerRed
                case "batteryMode":
                    return DesignSystem.design.warningAmber
                case "loading":
                    return DesignSystem.design.muted
                default:
                    return DesignSystem.design.primary
                }
            }

            // Pulses on battery and while charging; shimmers, slower and fainter, while loading.
            SequentialAnimation on opacity {
                running: root.pulsing || root.powerState === "loading"
                loops: Animation.Infinite
                onRunningChanged: if (!running) icon.opacity = 1
                NumberAnimation {
                    to: root.pulsing ? 0.4 : 0.35
                    duration: root.pulsing ? 500 : 800
                    easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    to: 1
                    duration: root.pulsing ? 500 : 800
                    easing.type: Easing.InOutSine
                }
            }
        }
    }
}
