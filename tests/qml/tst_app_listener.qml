import QtQuick
import QtTest
import Voltara

Item {
    id: root
    width: 1366
    height: 800

    QtObject {
        id: hub
        property var view: ({})
        signal stateEmitted()

        function emitView(v) {
            view = v
            stateEmitted()
        }
    }

    AppListener {
        id: listener
        anchors.fill: parent
        hub: hub
    }

    TestCase {
        name: "AppListener"
        when: windowShown

        function eventView(title, cancels) {
            return { kind: "event", showPopup: true, title: title, message: "Mensagem de " + title, status: "error",
                     primaryText: "Ok", secondaryText: "", cancelsLastEvent: cancels, opensEventsScreen: false }
        }

        function cleanup() {
            listener.openDialogs.forEach(d => d.close())
            tryVerify(() => listener.openDialogs.length === 0)
        }

        function test_aRepeatedNoticeTakesTheOldOnesPlaceOnTop() {
            for (let i = 0; i < 5; ++i) {
                hub.emitView(eventView("Falha na rede elétrica!", false))
                hub.emitView(eventView("Rede elétrica reestabelecida!", false))
            }
            tryVerify(() => listener.openDialogs.length === 2)
            compare(listener.openDialogs[1].title, "Rede elétrica reestabelecida!")
            hub.emitView(eventView("Falha na rede elétrica!", false))
            tryVerify(() => listener.openDialogs.length === 2)
            compare(listener.openDialogs[1].title, "Falha na rede elétrica!")
        }

        function test_aNoticeThatCancelsAnActionIsAlwaysItsOwn() {
            hub.emitView(eventView("Desligamento iniciado!", true))
            hub.emitView(eventView("Desligamento iniciado!", true))
            tryVerify(() => listener.openDialogs.length === 2)
        }
    }
}
