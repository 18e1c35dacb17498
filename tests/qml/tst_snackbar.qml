import QtQuick
import QtTest
import Voltara

Item {
    id: root
    width: 1366
    height: 800

    SnackbarHost {
        id: host
        lifeSeconds: 2
    }

    TestCase {
        name: "Snackbar"
        when: windowShown

        function cleanup() {
            host.lifeSeconds = 2
            Snackbar.close()
            tryCompare(host, "card", null, 2000)
            mouseMove(root, 5, root.height - 5)
        }

        function test_a_notice_lives_its_time_then_leaves() {
            const start = Date.now()
            Snackbar.show("success", "Configurações salvas")
            verify(host.card)
            compare(host.card.message, "Configurações salvas")
            tryCompare(host.card, "y", 72, 2000)
            compare(host.card.x + host.card.width, root.width - 12)
            tryCompare(host, "card", null, 4000)
            // Two seconds of life, then the slide back up.
            verify(Date.now() - start >= 2500, "left after " + (Date.now() - start) + " ms")
        }

        function test_a_new_notice_replaces_the_one_on_screen() {
            host.lifeSeconds = 3
            Snackbar.show("success", "Primeira")
            const first = host.card
            wait(1000)
            Snackbar.show("error", "Segunda")
            verify(!first.visible)
            compare(host.card.message, "Segunda")
            // Past the two seconds the first one had left, the second still runs its own three.
            wait(2300)
            verify(host.card)
            compare(host.card.message, "Segunda")
            verify(!host.card.closing)
            tryCompare(host, "card", null, 3000)
        }

        function test_hovering_stops_the_clock() {
            Snackbar.show("alert", "Tarefa removida")
            const card = host.card
            tryCompare(card, "y", 72, 2000)
            mouseMove(card, card.width / 2, card.height / 2)
            tryVerify(() => card.hovered)
            wait(3000)
            verify(host.card === card)
            verify(!card.closing)
            compare(card.scale, 1.05)
            mouseMove(root, 5, root.height - 5)
            tryCompare(host, "card", null, 4000)
        }

        function test_buttons_close_the_notice_data() {
            return [
                { tag: "action", type: "alert", button: "actionButton", runs: 1 },
                { tag: "close", type: "success", button: "closeButton", runs: 0 },
            ]
        }

        function test_buttons_close_the_notice(data) {
            let runs = 0
            Snackbar.show(data.type, "Tarefa removida", () => { runs += 1 })
            const card = host.card
            tryCompare(card, "y", 72, 2000)
            compare(card.actionButton.contentItem.text, data.type === "alert" ? "Desfazer" : "Ok")
            mouseClick(card[data.button])
            verify(card.closing)
            compare(runs, data.runs)
            tryCompare(host, "card", null, 1500)
        }
    }
}
