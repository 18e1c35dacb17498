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

        name: "SelectCore"
        when: windowShown

        readonly property var months: [
            SelectListModel.option("4 Meses", "4"),
            SelectListModel.option("6 Meses", "6"),
            SelectListModel.option("12 Meses", "12"),
            SelectListModel.option("18 Meses", "18"),
            SelectListModel.option("24 Meses", "24"),
            SelectListModel.option("36 Meses", "36")
        ]

        Component {
            id: selectComponent

            SelectCore {
                x: 20
                y: 20
                width: 300
                label: "Frequência de troca"
                widthClass: "medium"
            }
        }

        Component {
            id: spyComponent

            SignalSpy {
                signalName: "activated"
            }
        }

        function createSelect(properties) {
            const select = createTemporaryObject(selectComponent, scene, properties)
            verify(select)
            return select
        }

        // The centre of option `index` of the open list, in the select's coordinates.
        function optionPoint(select, index) {
            return Qt.point(select.width / 2, select.listOffset + select.optionHeight * index + select.optionHeight / 2)
        }

        function test_find_by_value() {
            const options = [SelectListModel.option("Um", "1"), SelectListModel.option("Outro um", "1"),
                             SelectListModel.option("Dois", "2")]
            compare(SelectListModel.findByValue(options, "1"), "Um")
            compare(SelectListModel.findByValue(options, "2"), "Dois")
            compare(SelectListModel.findByValue(options, "3"), undefined)
            compare(SelectListModel.findByValue(options, 2), undefined)
            compare(SelectListModel.findByValue([], "1"), undefined)
        }

        function test_list_height_data() {
            return [
                { tag: "3 options", count: 3, height: 150, scrolls: false },
                { tag: "4 options", count: 4, height: 200, scrolls: false },
                { tag: "6 options", count: 6, height: 200, scrolls: true }
            ]
        }

        function test_list_height(data) {
            const select = createSelect({ options: months.slice(0, data.count) })
            compare(select.listHeight, 0)
            mouseClick(select)
            verify(select.opened)
            tryCompare(select, "listHeight", data.height, 1000)
            compare(select.listScrolls, data.scrolls)
            // A click outside folds the list away.
            mouseClick(scene, scene.width - 10, scene.height - 10)
            tryCompare(select, "opened", false)
            compare(select.listHeight, 0)
        }

        function test_choosing_emits_the_value_and_shows_the_label() {
            const select = createSelect({ options: months, value: "6" })
            const spy = createTemporaryObject(spyComponent, testCase, { target: select })
            compare(select.displayText, "6 Meses")

            mouseClick(select)
            tryCompare(select, "listHeight", 200, 1000)
            const point = optionPoint(select, 2)
            mouseClick(select, point.x, point.y)

            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "12")
            compare(select.displayText, "12 Meses")
            tryCompare(select, "opened", false)
            // The owner's value is left to the owner; setting it again shows its label.
            compare(select.value, "6")
            select.value = "24"
            compare(select.displayText, "24 Meses")
        }

        function test_text_is_shown_until_a_value_matches() {
            const select = createSelect({ options: months, text: "Selecione" })
            compare(select.displayText, "Selecione")
            select.value = "18"
            compare(select.displayText, "18 Meses")
        }

        function test_list_top_by_width_class_data() {
            return [
                { tag: "small", widthClass: "small", top: 48 },
                { tag: "medium", widthClass: "medium", top: 58 }
            ]
        }

        // Just above the list's top edge is the field, just below it the first option.
        function test_list_top_by_width_class(data) {
            const select = createSelect({ options: months.slice(0, 2), widthClass: data.widthClass })
            const spy = createTemporaryObject(spyComponent, testCase, { target: select })
            mouseClick(select)
            tryCompare(select, "listHeight", 100, 1000)
            mouseClick(select, 10, data.top - 3)
            compare(spy.count, 0)
            tryCompare(select, "opened", false)
            mouseClick(select)
            tryCompare(select, "listHeight", 100, 1000)
            mouseClick(select, 10, data.top + 3)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "4")
        }

        function test_disabled_select_does_not_open() {
            const select = createSelect({ options: months, enabled: false })
            const spy = createTemporaryObject(spyComponent, testCase, { target: select })
            mouseClick(select)
            select.openList()
            wait(50)
            verify(!select.opened)
            compare(select.listHeight, 0)
            compare(spy.count, 0)
        }
    }
}
