pragma Singleton
import QtQuick

/**
 * Shows short notices from anywhere: `Snackbar.show("success" | "error" | "alert", message[, action])`.
 *
 * The SnackbarHost that the main window holds draws them, one at a time: a new notice replaces the one on screen
 * at once. `action`, a function, runs when the notice's action button is pressed ("Ok" for success and error,
 * "Desfazer" for alert). Without a host in the window the call does nothing.
 */
QtObject {
    /** A notice was asked for; hosts draw it. */
    signal shown(string type, string message, var action)
    /** The notice on screen should leave. */
    signal closeRequested()

    function show(type, message, action) {
        shown(type, message, typeof action === "function" ? action : null)
    }

    function close() {
        closeRequested()
    }

    // Unknown types read as "success".
    function typeColor(type) {
        return type === "error" ? "#E20000" : type === "alert" ? "#D68000" : "#00A335"
    }

    function typeIcon(type) {
        return type === "error" ? "assets/icons/alert.svg"
             : type === "alert" ? "assets/icons/close_circle.svg"
             : "assets/icons/ok.svg"
    }

    function actionLabel(type) {
        return type === "alert" ? "Desfazer" : "Ok"
    }
}
