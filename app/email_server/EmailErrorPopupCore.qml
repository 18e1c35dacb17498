import QtQuick
import Voltara

// Shows one e-mail error: its title and message over the mail illustration tinted in the error colour, and "Ok".
PopupCore {
    id: popup

    status: "error"
    primaryButtonText: "Ok"

    readonly property size illustration: widthClass === "large" ? Qt.size(200, 180)
                                         : widthClass === "medium" ? Qt.size(168, 152) : Qt.size(136, 120)

    SvgIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: popup.illustration.width
        height: popup.illustration.height
        asset: "assets/icons/mail_error.svg"
        color: DesignSystem.design.dangerRed
    }
}
