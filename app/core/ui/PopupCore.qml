import QtQuick
import QtQuick.Controls
import Voltara

/**
 * The application's modal dialog, centred over the window: a title row (with an optional close button), the
 * message, optional extra content and, right-aligned, an optional secondary (outline) button and the primary
 * (filled) button. `status` ("success", "warning" or "error") colours the close icon and both buttons.
 *
 * Extra content: items declared inside a PopupCore are its extra content, stacked in a column as wide as the
 * content (`width: parent.width` or `anchors.horizontalCenter: parent.horizontalCenter` to place them),
 * `extraContentSpacing` below the message.
 *
 * Buttons: each press emits its signal, then runs its action. The default actions close the dialog with the result
 * "OK" (primary), "Cancel" (secondary) or none (close button, Escape). A function assigned to `primaryAction`,
 * `secondaryAction` or `closeAction` replaces the default; it closes the dialog itself with `done(result)` when it
 * should. `finished(result)` comes once the dialog has closed; `result` keeps the value until it opens again.
 */
Popup {
    id: popup

    property string title
    property string message
    property string status: "success"
    property string primaryButtonText: "Ok"
    property string secondaryButtonText
    property bool showCloseButton: false
    property bool buttonsEnabled: true
    property var primaryAction: null
    property var secondaryAction: null
    property var closeAction: null
    property real extraContentSpacing: 16
    // The overlay spans the window, so its width is the window's.
    property string widthClass: DesignSystem.widthClass(parent ? parent.width : 1366)
    default property alias extraContent: extraArea.data

    readonly property string result: internal.result
    readonly property string buttonStatus: status === "success" ? "none" : status
    readonly property color statusColor: status === "error" ? DesignSystem.design.dangerRed
                                       : status === "warning" ? DesignSystem.design.warningAmber
                                       : DesignSystem.design.primary
    readonly property alias primaryButton: primaryButton
    readonly property alias secondaryButton: secondaryButton
    readonly property alias closeButton: closeButton

    signal primaryClicked()
    signal secondaryClicked()
    signal closeClicked()
    signal finished(string result)

    /** Closes the dialog with `value` ("OK", "Cancel" or "" for none) as its result. */
    function done(value) {
        internal.result = value
        close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: widthClass === "large" ? 32 : 16
    contentWidth: widthClass === "large" ? 536 : widthClass === "medium" ? 472 : 408

    onAboutToShow: internal.result = ""
    onClosed: finished(internal.result)

    QtObject {
        id: internal
        property string result
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    background: Item {
        // Elevation: a soft shadow under the card.
        ShadowCore {
            anchors.fill: card
            anchors.topMargin: 3
            spread: 10
            radius: card.radius
        }

        Rectangle {
            id: card
            anchors.fill: parent
            radius: 16
            color: DesignSystem.design.cardSurface
        }
    }

    // Positioners rather than layouts: a layout that is hidden while its items change size (the dialog is hidden
    // until opened, and the width class can change meanwhile) keeps the old sizes when it is shown.
    contentItem: Column {
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, closeButton.visible ? closeButton.height : 0)

            Text {
                id: titleText
                anchors.left: parent.left
                anchors.right: closeButton.visible ? closeButton.left : parent.right
                anchors.rightMargin: closeButton.visible ? 16 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: popup.title
                wrapMode: Text.WordWrap
                font: popup.widthClass === "large" ? DesignSystem.design.h4(Font.Bold)
                                                   : DesignSystem.design.p1(Font.Bold)
                color: DesignSystem.design.text
            }

            AbstractButton {
                id: closeButton
                anchors.right: parent.right
                anchors.top: parent.top
                visible: popup.showCloseButton
                implicitWidth: 32
                implicitHeight: 32
                hoverEnabled: true
                contentItem: SvgIcon {
                    asset: "assets/icons/close.svg"
                    color: popup.statusColor
                    size: 24
                    opacity: closeButton.hovered ? 0.8 : 1
                }
                background: Item {}
                onClicked: {
                    popup.closeClicked()
                    if (popup.closeAction)
                        popup.closeAction()
                    else
                        popup.done("")
                }
            }
        }

        Text {
            width: parent.width
            topPadding: 16
            visible: popup.message.length > 0
            text: popup.message
            wrapMode: Text.WordWrap
            font: DesignSystem.design.paragraph(popup.widthClass)
            color: DesignSystem.design.text
        }

        Column {
            id: extraArea
            width: parent.width
            topPadding: popup.extraContentSpacing
            visible: children.length > 0
            spacing: 16
        }

        Row {
            anchors.right: parent.right
            topPadding: 24
            spacing: 16

            ButtonCore {
                id: secondaryButton
                visible: popup.secondaryButtonText.length > 0
                text: popup.secondaryButtonText
                type: "outline"
                status: popup.buttonStatus
                enabled: popup.buttonsEnabled
                widthClass: popup.widthClass
                onClicked: {
                    popup.secondaryClicked()
                    if (popup.secondaryAction)
                        popup.secondaryAction()
                    else
                        popup.done("Cancel")
                }
            }

            ButtonCore {
                id: primaryButton
                text: popup.primaryButtonText
                type: "filled"
                status: popup.buttonStatus
                enabled: popup.buttonsEnabled
                widthClass: popup.widthClass
                onClicked: {
                    popup.primaryClicked()
                    if (popup.primaryAction)
                        popup.primaryAction()
                    else
                        popup.done("OK")
                }
            }
        }
    }
}
