import QtQuick
import QtQuick.Controls
import Voltara

// Shows what the application-wide hub asks for, over whatever screen is open: tutorials, the battery dialog,
// event and error popups, export notices and the export snackbar.
Item {
    id: listener

    property var hub: AppBloc
    property string currentRoute: "/"
    /** The dialogs this listener opened and that are still open, the newest last. */
    property var openDialogs: []

    signal navigate(string route, var arguments)

    function closeTopDialog() {
        const top = listener.openDialogs.length > 0 ? listener.openDialogs[listener.openDialogs.length - 1] : null
        if (top)
            top.close()
    }

    function show(component, properties) {
        const dialog = component.createObject(Overlay.overlay ? Overlay.overlay : listener, properties)
        if (!dialog)
            return null
        listener.openDialogs = listener.openDialogs.concat([dialog])
        dialog.closed.connect(() => {
            listener.openDialogs = listener.openDialogs.filter(d => d !== dialog)
            dialog.destroy()
        })
        dialog.open()
        return dialog
    }

    function present(view) {
        switch (view.kind) {
        case "tutorial":
            show(tutorialComponent, { pages: view.pages, showSkip: view.markAsPresented })
            break
        case "changeBattery": {
            const dialog = show(batteryComponent, {
                reminder: view.reminder,
                lastChangeDate: view.lastChangeDate !== undefined ? view.lastChangeDate : null,
                changeFrequency: view.changeFrequency !== undefined ? view.changeFrequency : null
            })
            if (dialog)
                dialog.saved.connect((date, months) => hub.saveBatteryChange(date, months))
            break
        }
        case "event": {
            if (!view.showPopup)
                break
            // The same notice again while the last one is still open (a grid that keeps failing and coming back
            // while nobody is at the desk) takes the old one's place on top instead of piling up; a notice that
            // offers to cancel an action is always its own.
            const name = view.cancelsLastEvent ? "" : "notice " + view.title + "\n" + view.message
            if (name !== "")
                listener.openDialogs.filter(d => d.objectName === name).forEach(d => d.close())
            const popup = show(popupComponent, {
                objectName: name,
                title: view.title, message: view.message, status: view.status,
                primaryButtonText: view.primaryText, secondaryButtonText: view.secondaryText
            })
            if (popup && view.cancelsLastEvent) {
                popup.primaryAction = function() {
                    if (view.opensEventsScreen)
                        listener.navigate("/events_and_failures/", {})
                    ShellActions.cancelLastEvent()
                    popup.done("OK")
                }
            }
            break
        }
        case "sentrexError":
            SentrexPopupBloc.showError(view)
            show(sentrexComponent, { currentRoute: listener.currentRoute })
            break
        case "emailError":
            show(emailComponent, { title: view.title, message: view.message })
            break
        case "error":
            show(popupComponent, { title: view.title, message: view.message, status: "error", primaryButtonText: "Ok" })
            break
        case "exporting":
        case "exported":
        case "exportError": {
            closeTopDialog()
            const properties = {
                title: view.title, message: view.message, status: view.status, imageAsset: view.image,
                primaryButtonText: view.primaryText, secondaryButtonText: view.secondaryText
            }
            const notice = show(exportComponent, properties)
            if (notice && view.kind === "exported") {
                notice.primaryAction = function() {
                    ShellActions.openFile(view.path)
                    notice.done("OK")
                }
            }
            break
        }
        case "exportSnackbar":
            closeTopDialog()
            Snackbar.show("error", view.message)
            break
        }
    }

    Connections {
        target: listener.hub
        function onStateEmitted() { listener.present(listener.hub.view) }
    }

    Component { id: popupComponent; PopupCore {} }
    Component { id: exportComponent; ExportingPopupCore {} }
    Component { id: emailComponent; EmailErrorPopupCore {} }
    Component {
        id: sentrexComponent
        SentrexPopupCore { onNavigate: (route, args) => listener.navigate(route, args) }
    }
    Component { id: tutorialComponent; TutorialDialog {} }
    Component { id: batteryComponent; BatteryChangeDialog {} }
}
