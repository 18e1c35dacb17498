import QtQuick
import Voltara

/**
 * The breadcrumb of the current `route`: its items in bold `primary`, separated by arrows, over a 3-pixel line.
 * Clicking an item that has a route emits `navigate` with it; headings without one do nothing. A route without
 * items shows nothing.
 */
Item {
    id: root

    property string route
    /** The route's arguments; the task editor reads "id" from them when its path carries none. */
    property var routeArguments: ({})
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property var items: Breadcrumbs.items(route, routeArguments)
    readonly property font itemFont: widthClass === "large" ? DesignSystem.design.h1()
                                   : widthClass === "medium" ? DesignSystem.design.h3()
                                                             : DesignSystem.design.p1()
    readonly property color faded: Qt.rgba(DesignSystem.design.primary.r, DesignSystem.design.primary.g,
                                           DesignSystem.design.primary.b, 0.5)

    signal navigate(string route)

    visible: items.length > 0
    implicitWidth: row.implicitWidth
    implicitHeight: visible ? row.implicitHeight + line.height + 4 : 0

    Row {
        id: row

        spacing: 8

        Repeater {
            model: root.items

            delegate: Row {
                id: crumb

                required property var modelData
                required property int index

                spacing: 8

                SvgIcon {
                    visible: crumb.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    asset: "assets/icons/arrow_right.svg"
                    color: root.faded
                    size: label.font.pixelSize
                }

                Text {
                    id: label
                    objectName: "breadcrumbItem" + crumb.index

                    text: crumb.modelData.label
                    color: DesignSystem.design.primary
                    font.family: root.itemFont.family
                    font.pixelSize: root.itemFont.pixelSize
                    font.letterSpacing: root.itemFont.letterSpacing
                    font.weight: Font.Bold

                    MouseArea {
                        anchors.fill: parent
                        enabled: crumb.modelData.route.length > 0
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: root.navigate(crumb.modelData.route)
                    }
                }
            }
        }
    }

    Rectangle {
        id: line

        anchors.top: row.bottom
        anchors.topMargin: 4
        width: Math.max(root.width, row.implicitWidth)
        height: 3
        color: root.faded
    }
}
