import QtQuick
import QtQuick.Controls
import Voltara

// The close-window dialog in its three forms; its state and buttons are the close guard's. It opens on a close
// request and stays open while the guard switches forms.
PopupCore {
    id: popup

    property var guard: PreventCloseModel

    title: guard.title
    message: guard.message
    status: guard.status === "none" ? "warning" : "error"
    primaryButtonText: guard.primaryText
    secondaryButtonText: guard.secondaryText
    showCloseButton: true
    primaryAction: () => guard.pressPrimary()
    secondaryAction: () => guard.pressSecondary()
    closeAction: () => guard.dismiss()
    closePolicy: Popup.NoAutoClose

    onClosed: if (guard.open) guard.dismiss()

    Connections {
        target: popup.guard
        function onChanged() {
            if (popup.guard.open && !popup.opened)
                popup.open()
            else if (!popup.guard.open && popup.opened)
                popup.close()
        }
    }
}
