import QtQuick
import QtTest
import Voltara

// TestCase itself is invisible: the controls under test live in this item so that they are shown and clickable.
Item {
    id: scene

    width: 800
    height: 600

    TestCase {
        id: testCase

        name: "FormControls"
        when: windowShown

        Component {
            id: switchComponent

            SwitchCore {
                width: 260
                label: "Habilitar avisos por e-mail"
            }
        }

        Component {
            id: checkboxComponent

            CheckboxCore {}
        }

        Component {
            id: checkboxWithLabelComponent

            CheckboxWithLabelCore {
                width: 260
                label: "Habilitar SSL"
            }
        }

        Component {
            id: textFieldComponent

            TextFieldCore {
                width: 300
                label: "Data Inicial"
                widthClass: "medium"
            }
        }

        Component {
            id: alertCardComponent

            AlertCardCore {
                width: 360
                title: "Falha na rede elétrica"
                optionLabels: ["Retorno da rede", "Bateria baixa"]
                optionValues: [true, false]
                expandable: true
                widthClass: "medium"
            }
        }

        Component {
            id: spyComponent

            SignalSpy {}
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
        }

        function type(text) {
            for (const c of text)
                keyClick(c)
        }

        function test_tap_emits_the_opposite_value_data() {
            const rows = []
            for (const [kind, component] of [["switch", switchComponent], ["checkbox", checkboxComponent],
                                             ["checkbox with label", checkboxWithLabelComponent]]) {
                for (const value of [false, true]) {
                    rows.push({ tag: kind + " " + value, component: component, value: value, enabled: true })
                    rows.push({ tag: kind + " " + value + " disabled", component: component, value: value,
                                enabled: false })
                }
            }
            return rows
        }

        // The tap lands at the right end: on the label where there is one, so it counts anywhere on the control.
        function test_tap_emits_the_opposite_value(data) {
            const control = createTemporaryObject(data.component, scene, { value: data.value, enabled: data.enabled })
            const spy = spyOn(control, "toggled")
            mouseClick(control, control.width - 3, control.height / 2)
            if (data.enabled) {
                compare(spy.count, 1)
                compare(spy.signalArguments[0][0], !data.value)
            } else {
                compare(spy.count, 0)
            }
            compare(control.value, data.value)
        }

        function test_validator_message_shows_under_the_field_until_fixed() {
            const field = createTemporaryObject(textFieldComponent, scene, {
                validator: text => text.length < 3 ? "Informe ao menos 3 caracteres." : ""
            })
            const errorLabel = findChild(field, "errorLabel")
            const plainHeight = field.height
            verify(!errorLabel.visible)

            verify(!field.validate())
            verify(errorLabel.visible)
            compare(errorLabel.text, "Informe ao menos 3 caracteres.")
            compare(errorLabel.color, DesignSystem.design.dangerRed)
            verify(field.height > plainHeight)

            field.forceInputFocus()
            type("ab")
            compare(errorLabel.text, "Informe ao menos 3 caracteres.")
            type("c")
            verify(!errorLabel.visible)
            compare(field.height, plainHeight)
        }

        function test_typing_follows_the_mask_data() {
            const date = { "!": "[0-3]", "@": "[01]", "&": "[12]" }
            return [
                { tag: "digits only", mask: "99/99/9999", typed: "12032024", text: "12/03/2024" },
                { tag: "typed separators", mask: "99/99/9999", typed: "12/03/2024", text: "12/03/2024" },
                { tag: "letters dropped", mask: "99/99/9999", typed: "1a2b0", text: "12/0" },
                { tag: "nothing past the mask", mask: "99/99/9999", typed: "1203202499", text: "12/03/2024" },
                { tag: "day slot refuses 4", mask: "!#/@#/&###", definitions: date, typed: "42", text: "2" },
                { tag: "month slot refuses 2", mask: "!#/@#/&###", definitions: date, typed: "3120", text: "31/0" },
                { tag: "full date", mask: "!#/@#/&###", definitions: date, typed: "31122099", text: "31/12/2099" },
                { tag: "minutes", mask: "99", typed: "123", text: "12" }
            ]
        }

        function test_typing_follows_the_mask(data) {
            const field = createTemporaryObject(textFieldComponent, scene, {
                inputMask: data.mask, maskDefinitions: data.definitions || ({})
            })
            mouseClick(field)
            type(data.typed)
            compare(field.text, data.text)
        }

        function test_erasing_a_separator_is_possible() {
            const field = createTemporaryObject(textFieldComponent, scene, { inputMask: "99/99" })
            mouseClick(field)
            type("123")
            compare(field.text, "12/3")
            keyClick(Qt.Key_Backspace)
            compare(field.text, "12/")
            keyClick(Qt.Key_Backspace)
            compare(field.text, "12")
        }

        function test_read_only_field_reports_taps_and_takes_no_typing() {
            const field = createTemporaryObject(textFieldComponent, scene, { readOnly: true, text: "13/03/2024" })
            const spy = spyOn(field, "tapped")
            mouseClick(field)
            compare(spy.count, 1)
            type("1")
            compare(field.text, "13/03/2024")

            field.enabled = false
            mouseClick(field)
            compare(spy.count, 1)
        }

        function test_alert_card_selection_and_options() {
            const card = createTemporaryObject(alertCardComponent, scene)
            const selection = spyOn(card, "toggled")
            const options = spyOn(card, "optionToggled")
            const foldedHeight = card.height
            compare(foldedHeight, 44)

            mouseClick(findChild(card, "selectionButton"))
            compare(selection.count, 1)
            compare(selection.signalArguments[0][0], true)

            mouseClick(findChild(card, "expandButton"))
            tryVerify(() => card.height > foldedHeight + 40, 1000)
            wait(600)
            mouseClick(findChild(card, "option0"))
            mouseClick(findChild(card, "option1"))
            compare(options.count, 2)
            compare(Array.from(options.signalArguments[0]), [0, false])
            compare(Array.from(options.signalArguments[1]), [1, true])
        }
    }
}
