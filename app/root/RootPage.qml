import QtQuick
import QtQuick.Controls
import Voltara

// The frame around every screen: the header (menu, brand, theme switch, help), the breadcrumb, the screen's content
// scrolling in the middle, the beeper button and power indicator at the top right, the running-event button at the
// bottom right, and the side menu.
Item {
    id: root

    property string currentPath: "/"
    property var routeArguments: ({})
    /** The page shown for the current route (a QML file of the module, or the placeholder). */
    property url pageSource
    property var route: null
    property string widthClass: DesignSystem.widthClass(width)
    readonly property var design: DesignSystem.design

    signal navigate(string path, var arguments)
    signal helpRequested()
    signal supportRequested()
    signal interruptRequested()

    readonly property real headerHeight: widthClass === "large" ? 96 : widthClass === "small" ? 72 : 80
    readonly property real margin: widthClass === "large" ? 32 : 16

    Rectangle {
        anchors.fill: parent
        color: root.design.dark ? "#181818" : "#F5F5F5"
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    // Header.
    Rectangle {
        id: header
        width: parent.width
        height: root.headerHeight
        color: root.design.cardSurface
        Behavior on color { ColorAnimation { duration: 200 } }
        z: 2

        Row {
            anchors.left: parent.left
            anchors.leftMargin: root.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            ToolButton {
                objectName: "menuButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: drawer.opened ? drawer.close() : drawer.open()
                contentItem: SvgIcon { asset: "assets/icons/menu.svg"; size: 28; color: root.design.text }
                background: null
            }
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/images/zorvantel_logo.svg"
                size: root.headerHeight * 0.55
                color: root.design.primary
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 2
                height: root.headerHeight * 0.5
                // White on the dark header; on the light one white would vanish.
                color: root.design.dark ? "white" : root.design.outline
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Voltara"
                font.family: root.design.fontFamily
                font.weight: Font.Bold
                font.pixelSize: root.widthClass === "large" ? 40 : root.widthClass === "small" ? 24 : 28
                color: root.design.text
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: root.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 24

            HeaderButton {
                objectName: "themeButton"
                icon: !AppThemeBloc.loaded || AppThemeBloc.dark ? "assets/icons/dark_mode_icon.svg"
                                                                : "assets/icons/light_mode_icon.svg"
                label: root.widthClass === "small" ? "" : "Contraste"
                onClicked: AppThemeBloc.toggle()
            }
            HeaderButton {
                objectName: "helpButton"
                icon: "assets/icons/help.svg"
                label: root.widthClass === "small" ? "" : "Ajuda"
                onClicked: root.helpRequested()
            }
        }
    }

    component HeaderButton: MouseArea {
        id: button
        property string icon
        property string label
        signal clicked()
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        cursorShape: Qt.PointingHandCursor
        hoverEnabled: true
        onReleased: clicked()
        Row {
            id: content
            spacing: 8
            SvgIcon {
                asset: button.icon
                size: 28
                color: DesignSystem.design.text
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: button.label.length > 0
                text: button.label
                font: DesignSystem.design.p1(700)
                color: DesignSystem.design.text
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // Body: the breadcrumb over the screen's content.
    Flickable {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.margin
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: root.margin
            y: root.margin
            width: body.width - 2 * root.margin
            spacing: root.margin

            // The breadcrumb's row also holds the indicators at its right: keep it at least as high as they are.
            Item {
                width: parent.width
                height: Math.max(breadcrumb.implicitHeight, indicators.height)
                BreadcrumbCore {
                    id: breadcrumb
                    route: root.currentPath
                    routeArguments: root.routeArguments
                    widthClass: root.widthClass
                    onNavigate: target => root.navigate(target, {})
                }
            }

            Loader {
                id: page
                width: parent.width
                source: root.pageSource
                onLoaded: if (item.hasOwnProperty("route")) item.route = Qt.binding(() => root.route)
                height: item ? Math.max(item.implicitHeight, body.height - 2 * root.margin - y) : 0
            }
        }
    }

    // Top right: the beeper and the power source.
    Row {
        id: indicators
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 32
        spacing: 16
        z: 3
        BeepButton { model: Beeper; widthClass: root.widthClass }
        UpsPowerStatusCore { model: PowerStatus; widthClass: root.widthClass }
    }

    RunningEventButton {
        onInterruptRequested: root.interruptRequested()
        anchors.right: parent.right
        anchors.rightMargin: 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        z: 3
    }

    DrawerComponent {
        id: drawer
        y: header.height
        height: root.height - header.height
        currentPath: root.currentPath
        widthClass: root.widthClass
        onNavigate: path => { drawer.close(); root.navigate(path, {}) }
        onBatteryChangeRequested: AppBloc.showBatteryChange()
        onSupportRequested: root.supportRequested()
    }
}
