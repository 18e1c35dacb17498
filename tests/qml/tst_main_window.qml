import QtQuick
import QtTest
import Voltara

// The battery dialog's forms and the side menu's groups.
Item {
    id: root
    width: 1366
    height: 800

    BatteryChangeDialog {
        id: dialog
    }

    DrawerComponent {
        id: drawer
        currentPath: "/shutdown/"
    }

    SignalSpy { id: savedSpy; target: dialog; signalName: "saved" }
    SignalSpy { id: navigateSpy; target: drawer; signalName: "navigate" }

    TestCase {
        name: "MainWindow"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function cleanup() {
            dialog.close()
            drawer.close()
            savedSpy.clear()
            navigateSpy.clear()
        }

        function test_configuration_form_without_a_record_waits_for_an_interval() {
            dialog.reminder = false
            dialog.lastChangeDate = null
            dialog.changeFrequency = null
            dialog.open()
            tryCompare(dialog, "opened", true)
            const field = findNamed(dialog.contentItem, "dateField")
            compare(field.text, Qt.formatDate(new Date(), "dd/MM/yyyy"))
            const save = findNamed(dialog.contentItem, "saveButton")
            verify(!save.enabled)
            dialog.chosenMonths = 6
            verify(save.enabled)
            save.clicked()
            compare(savedSpy.count, 1)
            compare(savedSpy.signalArguments[0][1], 6)
        }

        function test_reminder_form_names_the_months() {
            dialog.reminder = true
            dialog.changeFrequency = 12
            dialog.open()
            tryCompare(dialog, "opened", true)
            const text = findNamed(dialog.contentItem, "dialogText").text
            verify(text.startsWith("Já se passaram 12 meses de uso do UPS."), text)
        }

        function test_a_typed_impossible_date_disables_saving() {
            dialog.reminder = false
            dialog.changeFrequency = 4
            dialog.open()
            tryCompare(dialog, "opened", true)
            dialog.chosenDate = dialog.parseDate("31/02/2026")
            verify(!dialog.dateValid)
            verify(!findNamed(dialog.contentItem, "saveButton").enabled)
            dialog.chosenDate = dialog.parseDate("28/02/2026")
            verify(dialog.dateValid)
        }

        function test_the_group_of_the_current_route_starts_open_and_one_group_at_a_time() {
            drawer.open()
            tryCompare(drawer, "opened", true)
            compare(drawer.expandedGroup, "settings")
            drawer.activate({ group: "controlPanel" })
            compare(drawer.expandedGroup, "controlPanel")
            verify(drawer.entries.some(e => e.label === "Histórico do UPS"))
            verify(!drawer.entries.some(e => e.label === "Shutdown"))
            // The current route's entry only closes the menu; another navigates.
            drawer.activate({ route: "/shutdown/" })
            compare(navigateSpy.count, 0)
            drawer.activate({ route: "/status_history/" })
            compare(navigateSpy.count, 1)
            compare(navigateSpy.signalArguments[0][0], "/status_history/")
        }
    }
}
