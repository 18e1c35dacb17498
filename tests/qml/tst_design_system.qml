import QtQuick
import QtTest
import Voltara

TestCase {
    name: "DesignSystem"

    function cleanup() {
        DesignSystem.dark = true
    }

    function test_switching_to_light_changes_the_default_text_colour() {
        compare(DesignSystem.design.text, Qt.color("#ffffff"))
        DesignSystem.dark = false
        compare(DesignSystem.design.text, Qt.color("#141414"))
        compare(DesignSystem.design.p1(900).weight, 900)
        compare(DesignSystem.design.p1(900).family, "ZorvantelSans")
    }

    function test_width_classes() {
        compare(DesignSystem.widthClass(1023), "small")
        compare(DesignSystem.widthClass(1024), "medium")
        compare(DesignSystem.widthClass(1919), "medium")
        compare(DesignSystem.widthClass(1920), "large")
    }
}
