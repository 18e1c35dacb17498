import QtQuick
import QtTest
import Voltara

// The controls are made inside a visible window-sized item: the test case itself is not shown.
Item {
    id: root
    width: 800
    height: 600

    TestCase {
        id: testCase
        name: "Indicators"
        when: windowShown

        Component {
            id: powerComponent
            UpsPowerStatusCore {
                widthClass: "medium"
            }
        }

        Component {
            id: powerModel
            QtObject {
                property string state: "batteryMode"
                property int batteryValue: 80
                property string tooltipTitle: "Fonte de Energia"
                property string tooltipMessage: "O UPS está atuando pela bateria e ela está em 80%."
                property string iconAsset: "assets/icons/ups_power_status_battery_mode.svg"
            }
        }

        Component {
            id: beepComponent
            BeepButton {
                widthClass: "medium"
            }
        }

        Component {
            id: beepModel
            QtObject {
                property bool visible: true
                property bool loading: false
                property bool silenced: false
                property bool enabled: false
                property string tooltipTitle: "Bipe Ativado"
                property string tooltipMessage: "Clique no ícone para desativar o bipe."
                property int toggles: 0
                function toggle() { toggles += 1 }
            }
        }

        Component {
            id: breadcrumbComponent
            BreadcrumbCore {
                widthClass: "medium"
            }
        }

        Component {
            id: noConnectionComponent
            NoConnectionCore {
                widthClass: "small"
            }
        }

        Component {
            id: loadingComponent
            LoadingListCore {}
        }

        Component {
            id: tooltipComponent
            TooltipCore {
                id: tip
                property int clicks: 0
                title: "Título"
                message: "Mensagem"

                MouseArea {
                    width: 40
                    height: 40
                    onClicked: tip.clicks += 1
                }
            }
        }

        SignalSpy {
            id: navigateSpy
            signalName: "navigate"
        }

        function test_a_disabled_tooltip_leaves_its_child_alone() {
            const tooltip = createTemporaryObject(tooltipComponent, root, { enabled: false, x: 100, y: 100 })
            compare(tooltip.width, 40)
            mouseMove(tooltip, 20, 20)
            wait(tooltip.wait + 150)
            verify(!tooltip.shown)
            mouseClick(tooltip)
            compare(tooltip.clicks, 1, "the child still takes clicks")

            tooltip.enabled = true
            mouseMove(tooltip, 21, 21)
            tryVerify(() => tooltip.shown, 2000)
            mouseMove(root, 1, 1)
            tryVerify(() => !tooltip.shown, 2000)
        }

        function test_power_indicator_shows_its_models_tooltip() {
            const model = createTemporaryObject(powerModel, testCase)
            const indicator = createTemporaryObject(powerComponent, root, { model: model, x: 100, y: 100 })
            const tooltip = findChild(indicator, "powerStatusTooltip")
            compare(indicator.width, 32)
            verify(!tooltip.shown)

            mouseMove(indicator, indicator.width / 2, indicator.height / 2)
            tryVerify(() => tooltip.shown, 2000)
            compare(findChild(tooltip, "tooltipTitle").text, "Fonte de Energia")
            compare(findChild(tooltip, "tooltipMessage").text, "O UPS está atuando pela bateria e ela está em 80%.")

            model.tooltipMessage = "O UPS está atuando pela bateria e ela está em 79%."
            compare(findChild(tooltip, "tooltipMessage").text, model.tooltipMessage)

            model.state = "disconnected"
            compare(tooltip.backgroundColor, DesignSystem.design.dangerRed)
            model.state = "loading"
            tryVerify(() => !tooltip.shown, 2000)
            mouseMove(indicator, 1, 1)
            wait(400)
            verify(!tooltip.shown, "no tooltip while loading")
            mouseMove(root, 1, 1)
        }

        function test_power_indicator_shows_a_warning_on_failure() {
            const model = createTemporaryObject(powerModel, testCase, { state: "failure" })
            const indicator = createTemporaryObject(powerComponent, root, { model: model })
            const icon = findChild(indicator, "powerStatusIcon")
            compare(icon.asset, "assets/icons/warning.svg")
            compare(icon.color, DesignSystem.design.dangerRed)
        }

        function test_beeper_view_follows_its_model() {
            const model = createTemporaryObject(beepModel, testCase)
            const button = createTemporaryObject(beepComponent, root, { model: model, x: 100, y: 100 })
            verify(!button.enabled)
            mouseClick(button)
            compare(model.toggles, 0, "a disabled button does not toggle")

            model.enabled = true
            mouseClick(button)
            compare(model.toggles, 1)
            mouseMove(button, 10, 10)
            tryVerify(() => findChild(button, "beepTooltip").shown, 2000)
            compare(findChild(button, "beepIcon").asset, "assets/icons/beep_enabled.svg")

            model.silenced = true
            compare(findChild(button, "beepIcon").asset, "assets/icons/beep_disabled.svg")
            model.loading = true
            compare(findChild(button, "beepIcon").asset, "assets/icons/beep_loading.svg")

            model.visible = false
            verify(!button.visible)
            mouseMove(root, 1, 1)
        }

        function test_breadcrumb_navigates_only_from_items_with_a_route() {
            const crumb = createTemporaryObject(breadcrumbComponent, root, { route: "/scheduled_task_list/" })
            navigateSpy.target = crumb
            navigateSpy.clear()
            verify(crumb.visible)

            mouseClick(findChild(crumb, "breadcrumbItem0"))
            compare(findChild(crumb, "breadcrumbItem0").text, "Painel de Controle")
            compare(navigateSpy.count, 0, "the heading leads nowhere")

            mouseClick(findChild(crumb, "breadcrumbItem1"))
            compare(navigateSpy.count, 1)
            compare(navigateSpy.signalArguments[0][0], "/scheduled_task_list/")

            crumb.route = "/"
            verify(!crumb.visible)
            compare(crumb.implicitHeight, 0)
        }

        function test_no_connection_card_is_optional() {
            const plain = createTemporaryObject(noConnectionComponent, root)
            verify(!findChild(plain, "noConnectionCard").visible)
            const withCard = createTemporaryObject(noConnectionComponent, root, { showCard: true })
            verify(findChild(withCard, "noConnectionCard").visible)
            const spinner = createTemporaryObject(loadingComponent, root)
            compare(spinner.width, 235)
        }
    }
}
