import QtQuick
import Voltara

/**
 * Where the notices of `Snackbar.show(...)` appear. The main window places one over all its content; it fills its
 * parent and takes no input outside the card on screen.
 *
 * `lifeSeconds` is how long a notice stays (6 seconds); `card` is the notice on screen, or null.
 */
Item {
    id: host

    property int lifeSeconds: 6
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)
    readonly property SnackbarCard card: internal.card

    anchors.fill: parent
    z: 1000

    QtObject {
        id: internal
        property SnackbarCard card: null
    }

    Component {
        id: cardComponent
        SnackbarCard {}
    }

    Connections {
        target: Snackbar

        function onShown(type, message, action) {
            const previous = internal.card
            if (previous) {
                // A new notice takes the place of the current one at once.
                internal.card = null
                previous.visible = false
                previous.destroy()
            }
            const next = cardComponent.createObject(host, {
                type: type,
                message: message,
                action: action,
                lifeSeconds: Qt.binding(() => host.lifeSeconds),
                widthClass: Qt.binding(() => host.widthClass)
            })
            // A replaced card is destroyed above, so only the current one can finish here.
            next.finished.connect(() => {
                if (internal.card === next) {
                    internal.card = null
                    next.destroy()
                }
            })
            internal.card = next
        }

        function onCloseRequested() {
            if (internal.card)
                internal.card.dismiss()
        }
    }
}
