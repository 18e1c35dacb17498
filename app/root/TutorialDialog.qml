import QtQuick
import QtQuick.Controls
import Voltara

// The tutorial of a screen: its pages one after the other. Rises 200 pixels while fading in over 500 ms; a click
// outside closes it.
Popup {
    id: dialog

    property var pages: []
    property bool showSkip: true
    property int index: 0
    readonly property var page: pages.length > 0 ? pages[Math.min(index, pages.length - 1)] : null
    property string widthClass: DesignSystem.widthClass(parent ? parent.width : 1366)
    readonly property var design: DesignSystem.design

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: widthClass === "large" ? 672 : widthClass === "medium" ? 534 : 416
    padding: 24
    Accessible.name: "Tutorial"

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500; easing.type: Easing.InOutBack }
            NumberAnimation { property: "y"; from: (dialog.parent ? dialog.parent.height - dialog.height : 0) / 2 + 200
                              to: (dialog.parent ? dialog.parent.height - dialog.height : 0) / 2
                              duration: 500; easing.type: Easing.InOutBack }
        }
    }

    background: Rectangle { radius: 16; color: dialog.design.cardSurface; border.color: dialog.design.outline; border.width: 2 }

    contentItem: Column {
        spacing: 16
        Text {
            width: parent.width
            text: dialog.page ? dialog.page.title : ""
            wrapMode: Text.Wrap
            font: dialog.widthClass === "large" ? dialog.design.h4(700) : dialog.design.p1(700)
            color: dialog.design.text
        }
        Text {
            width: parent.width
            text: dialog.page && dialog.page.texts.length > 0 ? dialog.page.texts[0] : ""
            wrapMode: Text.Wrap
            font: dialog.design.paragraph(dialog.widthClass)
            color: dialog.design.text
        }
        Item {
            width: parent.width
            height: next.implicitHeight
            ButtonCore {
                visible: dialog.showSkip
                type: "outline"
                text: "Pular tutorial"
                onClicked: dialog.close()
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                ButtonCore {
                    visible: dialog.index > 0
                    text: "Anterior"
                    onClicked: dialog.index--
                }
                ButtonCore {
                    id: next
                    text: dialog.index >= dialog.pages.length - 1 ? "Fechar" : "Próximo"
                    onClicked: dialog.index >= dialog.pages.length - 1 ? dialog.close() : dialog.index++
                }
            }
        }
    }
}
