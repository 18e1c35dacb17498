import QtQuick
import QtQuick.Templates as T
import Voltara

/**
 * The application's push button.
 *
 * `type` is "filled" (background in the status colour, white text) or "outline" (transparent, text and a 2-pixel
 * border in the status colour); `status` is "none" (primary green), "warning" or "error". `iconAsset` optionally
 * puts an SVG of the module before the text. `clicked()` is the on-press action; a disabled button never emits it.
 */
T.AbstractButton {
    id: control

    property string iconAsset
    property string type: "filled"
    property string status: "none"
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property bool filled: type !== "outline"
    readonly property color statusColor: status === "error" ? DesignSystem.design.dangerRed
                                       : status === "warning" ? DesignSystem.design.warningAmber
                                       : DesignSystem.design.primary
    // The deep tone a pressed filled button sinks to.
    readonly property color pressedTone: status === "error" ? "#5C0000"
                                       : status === "warning" ? "#8E5500"
                                       : DesignSystem.design.primaryDark
    readonly property color foreground: filled ? (enabled ? "white" : DesignSystem.design.muted)
                                               : (enabled ? statusColor : DesignSystem.design.inactive)

    implicitHeight: widthClass === "large" ? 50 : widthClass === "medium" ? 40 : 36
    implicitWidth: Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: widthClass === "small" ? 12 : 16
    rightPadding: leftPadding
    font: widthClass === "small" ? DesignSystem.design.p2(Font.Bold) : DesignSystem.design.p1(Font.Bold)
    hoverEnabled: enabled
    focusPolicy: Qt.StrongFocus

    contentItem: Item {
        implicitWidth: (icon.visible ? icon.width + row.spacing : 0) + label.implicitWidth
        implicitHeight: Math.max(icon.height, label.implicitHeight)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            SvgIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconAsset.length > 0
                asset: control.iconAsset
                color: control.foreground
                size: control.widthClass === "small" ? 15 : 20
            }

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.parent.width - (icon.visible ? icon.width + row.spacing : 0))
                text: control.text
                font: control.font
                color: control.foreground
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        radius: 8
        color: {
            if (!control.filled) {
                const wash = control.pressed ? 0.2 : control.hovered ? 0.1 : 0
                return Qt.rgba(DesignSystem.design.disabled.r, DesignSystem.design.disabled.g,
                               DesignSystem.design.disabled.b, wash)
            }
            if (!control.enabled)
                return DesignSystem.design.inactive
            if (control.pressed)
                return Qt.tint(control.statusColor, Qt.rgba(control.pressedTone.r, control.pressedTone.g,
                                                            control.pressedTone.b, 0.6))
            if (control.hovered)
                return Qt.rgba(control.statusColor.r, control.statusColor.g, control.statusColor.b, 0.8)
            return control.statusColor
        }
        border.width: control.filled ? 0 : 2
        border.color: control.filled ? "transparent"
                                     : control.enabled ? control.statusColor : DesignSystem.design.outline
    }
}
