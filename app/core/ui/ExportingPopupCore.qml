import QtQuick
import Voltara

/**
 * The export notice: a PopupCore with a close button and enabled buttons, and the illustration named by
 * `imageAsset` ("assets/images/exporting.svg", "…exporting_success.svg" or "…exporting_error.svg") under the
 * message.
 */
PopupCore {
    id: popup

    property string imageAsset: "assets/images/exporting.svg"
    readonly property alias image: image

    showCloseButton: true
    buttonsEnabled: true
    extraContentSpacing: widthClass === "small" ? 24 : 32

    SvgIcon {
        id: image
        anchors.horizontalCenter: parent.horizontalCenter
        asset: popup.imageAsset
        size: popup.widthClass === "small" ? 120 : 160
    }
}
