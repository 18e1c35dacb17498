import QtQuick
import Voltara

/**
 * Underlined text field with a floating label, a hint, an optional trailing icon, an input mask, a validator and
 * a password mode with an eye button.
 *
 * A read-only field takes no typing and reports a click with `tapped()`: pickers (date, time, select) open from it
 * and write the picked value into `text`.
 *
 * The validator is a function of the text giving an error message, or "" when the text is fine. `validate()` runs it
 * and shows the message under the line; from then on every edit validates again, so the message goes away as soon
 * as the user fixes the text (`autoValidate` validates from the first edit).
 */
Item {
    id: root

    property string label
    property string hint
    /** Asset path of the icon at the end of the field, e.g. "assets/icons/calendar.svg". */
    property string trailingIcon
    property alias text: input.text
    /** Slots and literals, e.g. "99/99/9999"; empty for free text. */
    property string inputMask
    /** Pattern per slot character, e.g. ({ "!": "[0-3]" }); "9" and "#" are digits unless redefined. */
    property var maskDefinitions: ({})
    /** The keyboard kind (Qt.ImhDigitsOnly, …). */
    property alias inputMethodHints: input.inputMethodHints
    property bool readOnly: false
    /** Draws the trailing icon in the primary colour, e.g. while the picker it opens is shown. */
    property bool active: false
    property bool password: false
    property var validator: null
    property bool autoValidate: false
    /** "auto": the label rises above the text on focus or once there is text; "always": it stays up; "never": it
     * only fills the empty field. */
    property string floatingLabel: "auto"
    property bool autofocus: false
    property int cursorShape: readOnly ? Qt.PointingHandCursor : Qt.IBeamCursor
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)

    readonly property string errorText: internal.errorText
    readonly property bool passwordShown: internal.passwordShown
    readonly property bool small: widthClass === "small"
    /** Height of the field without the error message. */
    readonly property real fieldHeight: small ? 46 : 56

    signal tapped()
    signal edited(string text)
    signal accepted()

    /** Runs the validator on the current text and shows its message; true when there is none. */
    function validate() {
        internal.validating = true
        const message = typeof root.validator === "function" ? root.validator(input.text) : ""
        internal.errorText = message ? String(message) : ""
        return internal.errorText.length === 0
    }

    function clearError() {
        internal.validating = false
        internal.errorText = ""
    }

    function forceInputFocus() {
        input.forceActiveFocus()
    }

    implicitWidth: 280
    implicitHeight: fieldHeight + (errorLabel.visible ? errorLabel.height + 4 : 0)

    QtObject {
        id: internal

        property string errorText
        property bool validating: false
        property bool passwordShown: false

        readonly property bool hasError: errorText.length > 0
        readonly property bool labelRaised: root.label.length > 0 && (root.floatingLabel === "always"
            || (root.floatingLabel === "auto" && (input.activeFocus || input.text.length > 0)))
        readonly property bool labelShown: root.label.length > 0
            && (root.floatingLabel !== "never" || input.text.length === 0)
        readonly property color lineColor: hasError ? DesignSystem.design.dangerRed
            : root.enabled ? DesignSystem.design.inputOutline : DesignSystem.design.inactive
        readonly property real iconSize: root.small ? 20 : 24

        // Keeps typed text inside the mask and the cursor after the same typed character.
        function applyMask() {
            if (root.inputMask.length === 0)
                return
            const formatted = InputMask.format(root.inputMask, input.text, root.maskDefinitions)
            if (formatted === input.text)
                return
            const before = input.text.substring(0, input.cursorPosition)
            const cursor = InputMask.format(root.inputMask, before, root.maskDefinitions).length
            input.text = formatted
            input.cursorPosition = Math.min(cursor, formatted.length)
        }
    }

    HoverHandler {
        cursorShape: root.cursorShape
    }

    Text {
        id: labelText

        text: root.label
        visible: internal.labelShown
        width: (parent.width - trailing.width) / scale
        y: internal.labelRaised ? 0 : input.y
        scale: internal.labelRaised ? 0.75 : 1
        transformOrigin: Item.TopLeft
        elide: Text.ElideRight
        font: DesignSystem.design.paragraph(root.widthClass)
        color: internal.hasError ? DesignSystem.design.dangerRed
            : root.enabled ? DesignSystem.design.inputOutline : DesignSystem.design.inactive

        Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    }

    TextInput {
        id: input

        x: 0
        y: root.small ? 18 : 24
        width: parent.width - trailing.width
        readOnly: root.readOnly
        activeFocusOnPress: !root.readOnly
        selectByMouse: !root.readOnly
        clip: true
        echoMode: root.password && !internal.passwordShown ? TextInput.Password : TextInput.Normal
        font: DesignSystem.design.paragraph(root.widthClass)
        color: root.enabled ? DesignSystem.design.inputText : DesignSystem.design.inactive
        selectionColor: DesignSystem.design.primary
        selectedTextColor: DesignSystem.design.text

        onTextEdited: {
            internal.applyMask()
            if (root.autoValidate || internal.validating)
                root.validate()
            root.edited(input.text)
        }
        onAccepted: root.accepted()

        TapHandler {
            enabled: !root.readOnly
            onTapped: root.tapped()
        }
    }

    Text {
        text: root.hint
        visible: input.text.length === 0 && root.hint.length > 0 && (!internal.labelShown || internal.labelRaised)
        x: input.x
        y: input.y
        width: input.width
        elide: Text.ElideRight
        font: DesignSystem.design.paragraph(root.widthClass)
        color: DesignSystem.design.muted
    }

    Item {
        id: trailing

        readonly property bool showsEye: root.password
        readonly property bool showsIcon: !showsEye && root.trailingIcon.length > 0

        anchors.right: parent.right
        y: input.y + (input.height - height) / 2
        width: showsEye || showsIcon ? internal.iconSize + 8 : 0
        height: internal.iconSize

        SvgIcon {
            anchors.right: parent.right
            visible: trailing.showsEye || trailing.showsIcon
            size: internal.iconSize
            asset: trailing.showsEye ? (internal.passwordShown ? "assets/icons/eye_off.svg" : "assets/icons/eye.svg")
                                     : root.trailingIcon
            color: !root.enabled ? DesignSystem.design.inactive
                : root.active ? DesignSystem.design.primary : DesignSystem.design.inputText
        }

        MouseArea {
            objectName: "passwordToggle"
            anchors.fill: parent
            enabled: trailing.showsEye
            cursorShape: Qt.PointingHandCursor
            onClicked: internal.passwordShown = !internal.passwordShown
        }
    }

    Rectangle {
        y: root.fieldHeight - height
        width: parent.width
        height: input.activeFocus || internal.hasError ? 2 : 1
        color: internal.lineColor
    }

    Text {
        id: errorLabel

        objectName: "errorLabel"
        y: root.fieldHeight + 4
        width: parent.width
        visible: internal.hasError
        text: internal.errorText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font: DesignSystem.design.p2()
        color: DesignSystem.design.dangerRed
    }

    // A read-only field is one big button.
    MouseArea {
        width: parent.width
        height: root.fieldHeight
        enabled: root.readOnly
        cursorShape: root.cursorShape
        onClicked: root.tapped()
    }

    Component.onCompleted: {
        if (root.autofocus && !root.readOnly)
            input.forceActiveFocus()
    }
}
