import QtQuick
import QtQuick.Controls
import Voltara

// The window: a progress ring until the theme is known, then the frame with the current screen, the
// application-wide dialogs, the close guard and the snackbar.
ApplicationWindow {
    id: window

    required property var routes
    property string currentPath: "/"
    property var routeArguments: ({})
    readonly property var route: routeFor(currentPath)

    width: 1366
    height: 768
    minimumWidth: 800
    minimumHeight: 600
    visible: true
    title: "Voltara"
    color: DesignSystem.design.dark ? "#181818" : "#F5F5F5"

    /** The route of a path: its own entry, else the entry of the longest leading part ("/a/b/" → "/a"). */
    function routeFor(path) {
        let p = path.length > 1 && path.endsWith("/") ? path.slice(0, -1) : path
        while (p.length > 0) {
            const found = routes.find(r => r.path === p)
            if (found)
                return found
            const cut = p.lastIndexOf("/")
            p = cut > 0 ? p.slice(0, cut) : (p === "/" ? "" : "/")
        }
        return routes[0]
    }
    function navigate(path, args) {
        routeArguments = args || {}
        currentPath = path
    }
    function showWindow() {
        window.show()
        window.raise()
        window.requestActivate()
    }
    /** Closes the dialogs the application-wide listener opened (pictures of the screens underneath). */
    function closeDialogs() {
        listener.openDialogs.forEach(dialog => dialog.close())
    }
    function hideWindow() {
        // Without a tray the window could not come back: keep it in the task bar instead.
        if (SystemTray.available)
            window.hide()
        else
            window.showMinimized()
    }

    Binding { target: DesignSystem; property: "dark"; value: !AppThemeBloc.loaded || AppThemeBloc.dark }
    Component.onCompleted: AppThemeBloc.load()

    // Closing the window asks first; the window frame's close never ends the application by itself.
    onClosing: close => {
        close.accepted = false
        PreventCloseModel.requestClose()
    }

    // The ring leaves with its object once the theme is known. A ring that only stopped would fade out through an
    // animator, and in a window that has not been shown yet (started hidden) that animator never ends: it keeps
    // the animation timer ticking 60 times a second for good.
    Loader {
        anchors.centerIn: parent
        active: !AppThemeBloc.loaded
        sourceComponent: BusyIndicator {
            running: true
            palette.dark: DesignSystem.design.primary
        }
    }

    RootPage {
        id: rootPage
        anchors.fill: parent
        visible: AppThemeBloc.loaded
        currentPath: window.currentPath
        routeArguments: window.routeArguments
        route: window.route
        pageSource: window.route.view.length > 0 ? Qt.resolvedUrl("../" + window.route.view)
                                                 : Qt.resolvedUrl("PlaceholderPage.qml")
        onNavigate: (path, args) => window.navigate(path, args)
        onSupportRequested: support.open()
        onHelpRequested: AppBloc.showHelp(window.currentPath)
        onInterruptRequested: interrupt.open()
    }

    AppListener {
        id: listener
        currentRoute: window.currentPath
        onNavigate: (path, args) => window.navigate(path, args)
    }

    PreventClosePopup {}
    SupportDialog { id: support }

    PopupCore {
        id: interrupt
        title: "Deseja interromper o evento em andamento?"
        message: "A interrupção de eventos em andamento não anula os próximos agendados com base na configuração da frequência dos mesmos."
        status: "error"
        secondaryButtonText: "Cancelar"
        primaryButtonText: "Interromper Evento"
        closePolicy: Popup.NoAutoClose
        primaryAction: () => {
            RunningEventModel.interrupt()
            interrupt.done("OK")
        }
    }

    SnackbarHost {}

    Connections {
        target: PreventCloseModel
        function onHideWindowRequested() { window.hideWindow() }
        function onQuitRequested() { Qt.quit() }
    }
    Connections {
        target: SystemTray
        function onShowWindowRequested() { window.showWindow() }
        function onHideWindowRequested() { window.hideWindow() }
        function onQuitRequested() { Qt.quit() }
    }
}
