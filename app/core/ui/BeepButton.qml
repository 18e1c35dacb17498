import QtQuick
import Voltara

/**
 * The beeper button of the window header. `model` is the beeper holder (any object with `visible`, `loading`,
 * `silenced`, `enabled`, `tooltipTitle`, `tooltipMessage` and `toggle()`): hidden without a UPS, a shimmering
 * icon until the beeper state is known, then the state's icon with its tooltip; a click toggles the beeper.
 */
Item {
    id: root

    property QtObject model
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property bool loading: !model || model.loading
    readonly property real iconSize: widthClass === "large" ? 48 : widthClass === "medium" ? 32 : 25

    visible: model ? model.visible : false
    enabled: model ? model.enabled : false
    implicitWidth: iconSize
    implicitHeight: iconSize

    TooltipCore {
        objectName: "beepTooltip"

        anchors.fill: parent
        enabled: !root.loading
        title: root.model ? root.model.tooltipTitle : ""
        message: root.model ? root.model.tooltipMessage : ""

        MouseArea {
            id: area
            objectName: "beepArea"

            width: root.iconSize
            height: root.iconSize
            hoverEnabled: true
            cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.model.toggle()

            SvgIcon {
                id: icon
                objectName: "beepIcon"

                size: root.iconSize
                asset: root.loading ? "assets/icons/beep_loading.svg"
                                    : root.model.silenced ? "assets/icons/beep_disabled.svg"
                                                          : "assets/icons/beep_enabled.svg"
                color: root.loading ? DesignSystem.design.muted
                                    : area.containsMouse ? "#FFFFFF"
                                                         : root.model.silenced ? DesignSystem.design.warningAmber
                                                                               : DesignSystem.design.primary

                SequentialAnimation on opacity {
                    running: root.loading && root.visible
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) icon.opacity = 1
                    NumberAnimation { to: 0.35; duration: 800; easing.type: Easing.InOutSine }
                    NumberAnimation { to: 1; duration: 800; easing.type: Easing.InOutSine }
                }
            }
        }
    }
}
