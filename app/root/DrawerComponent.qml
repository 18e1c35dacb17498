import QtQuick
import QtQuick.Controls
import Voltara

// The side menu: the two screens, the "Painel de Controle" and "Configurações" groups (one open at a time, the one
// holding the current route open at first) and "Suporte".
Drawer {
    id: drawer

    property string currentPath: "/"
    property string widthClass: "medium"
    readonly property var design: DesignSystem.design
    property string expandedGroup: groupOf(currentPath)

    signal navigate(string path)
    signal batteryChangeRequested()
    signal supportRequested()

    readonly property var controlPanelRoutes: ["/scheduled_task_list/", "/scheduled_task_list/schedule_tasks/",
        "/scheduled_task_list/edit_tasks/", "/events_and_failures/", "/status_history/", "/autonomy_test/"]
    readonly property var settingsRoutes: ["/ups_history_management/", "/server/", "/snmp/", "/remote_connection/",
        "/sentrex/", "/email_server/", "/telegram/", "/shutdown/"]

    function normalised(path) {
        let p = path.endsWith("/") ? path : path + "/"
        // A task being edited carries its id after the route.
        const edit = "/scheduled_task_list/edit_tasks/"
        return p.startsWith(edit) ? edit : p
    }
    function groupOf(path) {
        const p = normalised(path)
        if (controlPanelRoutes.indexOf(p) >= 0)
            return "controlPanel"
        if (settingsRoutes.indexOf(p) >= 0)
            return "settings"
        return ""
    }
    function choose(route) {
        if (normalised(route) === normalised(currentPath))
            close()
        else
            navigate(route)
    }

    onOpened: expandedGroup = groupOf(currentPath)

    width: widthClass === "large" ? 400 : widthClass === "small" ? 280 : 320
    height: parent ? parent.height : 0
    background: Rectangle { color: drawer.design.cardSurface }

    // The visible entries in order: {label, icon, route, depth, group (key of a group header), action}.
    readonly property var entries: {
        const list = [
            { label: "Início", icon: "assets/icons/home.svg", route: "/" },
            { label: "Monitor", icon: "assets/icons/monitor.svg", route: "/block_monitoring/" },
            { label: "Painel de Controle", icon: "assets/icons/control_panel.svg", group: "controlPanel" },
        ]
        if (expandedGroup === "controlPanel") {
            list.push({ label: "Agendamento de tarefas", depth: 1, group: "tasks" },
                      { label: "Agendar Tarefas", depth: 2, route: "/scheduled_task_list/schedule_tasks/" },
                      { label: "Lista de Tarefas Agendadas", depth: 2, route: "/scheduled_task_list/" },
                      { label: "Histórico de Eventos e Falhas", depth: 1, route: "/events_and_failures/" },
                      { label: "Histórico do UPS", depth: 1, route: "/status_history/" },
                      { label: "Histórico de Testes de Autonomia", depth: 1, route: "/autonomy_test/" })
        }
        list.push({ label: "Configurações", icon: "assets/icons/settings.svg", group: "settings" })
        if (expandedGroup === "settings") {
            list.push({ label: "Gestão do Histórico do UPS", depth: 1, route: "/ups_history_management/" },
                      { label: "Conexão", depth: 1, group: "connection" },
                      { label: "Conexão Sentrex", depth: 2, route: "/sentrex/" },
                      { label: "Alertas por E-mail", depth: 2, route: "/email_server/" },
                      { label: "Alertas por Telegram", depth: 2, route: "/telegram/" },
                      { label: "Shutdown", depth: 1, route: "/shutdown/" },
                      { label: "Aviso de Troca da Bateria", depth: 1, action: "batteryChange" })
        }
        list.push({ label: "Suporte", icon: "assets/icons/support.svg", action: "support" })
        return list
    }

    function activate(entry) {
        if (entry.group === "controlPanel" || entry.group === "settings") {
            expandedGroup = expandedGroup === entry.group ? "" : entry.group
        } else if (entry.action === "batteryChange") {
            close()
            batteryChangeRequested()
        } else if (entry.action === "support") {
            close()
            supportRequested()
        } else if (entry.route !== undefined) {
            choose(entry.route)
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: menu.implicitHeight
        clip: true

        Column {
            id: menu
            width: drawer.width

            Repeater {
                model: drawer.entries
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    readonly property int depth: modelData.depth || 0
                    readonly property bool isGroup: modelData.group !== undefined
                    readonly property bool current: modelData.route !== undefined
                        && drawer.normalised(modelData.route) === drawer.normalised(drawer.currentPath)
                    readonly property color ink: current ? drawer.design.primary : drawer.design.text

                    width: drawer.width
                    height: 52
                    color: current || hover.hovered ? drawer.design.selectedSurface
                                                    : depth > 0 ? drawer.design.overlaySurface : "transparent"

                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: drawer.activate(entry.modelData) }

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 20 + entry.depth * 24
                        spacing: 14
                        SvgIcon {
                            visible: entry.modelData.icon !== undefined
                            asset: entry.modelData.icon || ""
                            size: 24
                            color: entry.ink
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            text: entry.modelData.label
                            font: drawer.design.paragraph(drawer.widthClass, entry.isGroup ? 700 : 0)
                            color: entry.ink
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    SvgIcon {
                        visible: entry.modelData.group === "controlPanel" || entry.modelData.group === "settings"
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        asset: drawer.expandedGroup === entry.modelData.group ? "assets/icons/arrow_up.svg"
                                                                               : "assets/icons/arrow_down.svg"
                        size: 20
                        color: drawer.design.text
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: drawer.design.divider
                    }
                }
            }
        }
    }
}
