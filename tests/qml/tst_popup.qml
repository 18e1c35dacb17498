import QtQuick
import QtTest
import Voltara

Item {
    id: root
    width: 1366
    height: 800

    PopupCore {
        id: popup
        title: "Atenção"
        message: "Deseja continuar?"
        secondaryButtonText: "Cancelar"
        primaryButtonText: "Continuar"
        showCloseButton: true
    }

    SignalSpy {
        id: finishedSpy
        target: popup
        signalName: "finished"
    }

    Image {
        id: probe
        asynchronous: false
    }

    TestCase {
        name: "PopupCore"
        when: windowShown

        function openPopup() {
            popup.open()
            tryCompare(popup, "opened", true)
        }

        function init() {
            popup.status = "success"
            popup.buttonsEnabled = true
            popup.primaryAction = null
            finishedSpy.clear()
        }

        function cleanup() {
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_buttons_take_the_colour_of_the_status_data() {
            return [
                { tag: "success", status: "success", colour: DesignSystem.design.primary },
                { tag: "warning", status: "warning", colour: DesignSystem.design.warningAmber },
                { tag: "error", status: "error", colour: DesignSystem.design.dangerRed },
            ]
        }

        function test_buttons_take_the_colour_of_the_status(data) {
            popup.status = data.status
            openPopup()
            compare(popup.primaryButton.background.color, data.colour)
            compare(popup.secondaryButton.background.border.color, data.colour)
        }

        function test_default_actions_close_with_a_result_data() {
            return [
                { tag: "primary", button: "primaryButton", result: "OK" },
                { tag: "secondary", button: "secondaryButton", result: "Cancel" },
                { tag: "close", button: "closeButton", result: "" },
            ]
        }

        function test_default_actions_close_with_a_result(data) {
            openPopup()
            mouseClick(popup[data.button])
            tryCompare(popup, "visible", false)
            compare(finishedSpy.count, 1)
            compare(finishedSpy.signalArguments[0][0], data.result)
            compare(popup.result, data.result)
        }

        function test_disabled_buttons_do_nothing() {
            popup.buttonsEnabled = false
            openPopup()
            mouseClick(popup.primaryButton)
            mouseClick(popup.secondaryButton)
            wait(50)
            verify(popup.opened)
            compare(finishedSpy.count, 0)
        }

        function test_a_given_action_replaces_the_default_close() {
            let ran = 0
            popup.primaryAction = () => { ran += 1 }
            openPopup()
            mouseClick(popup.primaryButton)
            wait(50)
            compare(ran, 1)
            verify(popup.opened)
            popup.done("OK")
            tryCompare(finishedSpy, "count", 1)
            compare(finishedSpy.signalArguments[0][0], "OK")
        }

        // The window can change width class while the dialog is closed; it must open laid out for the new one.
        function test_opens_sized_for_the_current_width_class() {
            popup.widthClass = "small"
            wait(50)
            popup.widthClass = "large"
            openPopup()
            compare(popup.width, 536 + 2 * 32)
            compare(popup.primaryButton.height, 50)
            compare(popup.primaryButton.width, popup.primaryButton.implicitWidth)
            compare(popup.secondaryButton.width, popup.secondaryButton.implicitWidth)
            const right = popup.primaryButton.mapToItem(popup.contentItem, popup.primaryButton.width, 0).x
            compare(right, popup.availableWidth)
            popup.widthClass = Qt.binding(() => DesignSystem.widthClass(root.width))
        }

        function test_assets_are_in_the_module_data() {
            return ["icons/ok.svg", "icons/alert.svg", "icons/close_circle.svg", "icons/close.svg",
                    "images/exporting.svg", "images/exporting_success.svg", "images/exporting_error.svg"]
                    .map(path => ({ tag: path, path: path }))
        }

        function test_assets_are_in_the_module(data) {
            probe.source = "qrc:/qt/qml/Voltara/assets/" + data.path
            compare(probe.status, Image.Ready)
        }
    }
}
