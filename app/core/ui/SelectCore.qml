import QtQuick
import QtQuick.Controls
import Voltara

/**
 * Drop-down select: a read-only text field with the chosen option's label and an arrow; a click unfolds the list
 * of `options` under the field. Choosing an option shows its label, closes the list and emits `activated(value)`.
 * A click anywhere outside the select closes the list.
 *
 * `options` are { label, value } objects (SelectListModel.option). `value` presets the choice; the select shows the
 * label of the last value chosen or set, and `text` while no option carries that value. Choosing does not write
 * `value`, so an owner's binding on it stays in place.
 */
Item {
    id: root

    property var options: []
    property string label
    property var value
    property string text
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    /** The value of the option shown, chosen in the list or set through `value`. */
    readonly property var currentValue: internal.shownValue
    readonly property string displayText: {
        const found = SelectListModel.findByValue(root.options, internal.shownValue)
        return found !== undefined ? String(found) : root.text
    }
    readonly property bool opened: popup.visible
    /** Height of the list as drawn: 0 while closed, growing to its full height as it unfolds. */
    readonly property real listHeight: popup.visible ? popup.height : 0
    /** Whether the open list holds more options than it shows. */
    readonly property bool listScrolls: list.interactive && list.contentHeight > list.height

    readonly property real optionHeight: 50
    readonly property real fullListHeight: options.length > 4 ? 200 : optionHeight * options.length
    readonly property real listOffset: widthClass === "small" ? 48 : 58

    signal activated(var value)

    function openList() {
        if (root.enabled && root.options.length > 0)
            popup.open()
    }

    function closeList() {
        popup.close()
    }

    function choose(index) {
        const option = root.options[index]
        internal.shownValue = option.value
        popup.close()
        root.activated(option.value)
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    onValueChanged: internal.shownValue = root.value

    QtObject {
        id: internal

        property var shownValue: root.value
        property real unfold: 0
    }

    TextFieldCore {
        id: field

        width: root.width
        readOnly: true
        label: root.label
        text: root.displayText
        widthClass: root.widthClass
        active: popup.visible
        trailingIcon: popup.visible ? "assets/icons/arrow_up.svg" : "assets/icons/arrow_down.svg"
        onTapped: popup.visible ? root.closeList() : root.openList()
    }

    NumberAnimation {
        id: unfoldAnimation

        target: internal
        property: "unfold"
        from: 0
        to: 1
        duration: 400
        easing.type: Easing.OutCubic
    }

    Popup {
        id: popup

        y: root.listOffset
        width: root.width
        height: root.fullListHeight * internal.unfold
        padding: 0
        // Presses on the field itself are left to the field, which closes the list on its own.
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        enter: Transition {}
        exit: Transition {}

        onAboutToShow: {
            internal.unfold = 0
            unfoldAnimation.restart()
        }
        onClosed: unfoldAnimation.stop()

        background: Rectangle {
            color: DesignSystem.design.overlaySurface
            border.color: DesignSystem.design.muted
            border.width: 1
        }

        contentItem: ListView {
            id: list

            clip: true
            model: root.options
            interactive: root.options.length > 4
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: Rectangle {
                id: row

                required property var modelData
                required property int index

                width: ListView.view.width
                height: root.optionHeight
                // A light wash of the brand colour marks the option shown; it reads in both themes.
                color: row.modelData.value === internal.shownValue ? Qt.rgba(DesignSystem.design.primary.r,
                    DesignSystem.design.primary.g, DesignSystem.design.primary.b, 0.15) : "transparent"

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 32
                    text: row.modelData.label
                    elide: Text.ElideRight
                    font: DesignSystem.design.paragraph(root.widthClass)
                    color: DesignSystem.design.text
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    visible: row.index < root.options.length - 1
                    color: DesignSystem.design.divider
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.choose(row.index)
                }
            }
        }
    }
}
