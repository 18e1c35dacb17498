import QtQuick
import QtQuick.Controls
import Voltara

// The support contacts. The values are placeholders until the real channels are known.
PopupCore {
    id: popup

    title: "Suporte Zorvantel"
    status: "success"
    primaryButtonText: "Ok"
    closePolicy: Popup.NoAutoClose

    Repeater {
        model: [
            ["Suporte a clientes: ", "0800 000 0000 (exemplo)"],
            ["Fórum: ", "forum.exemplo.invalid"],
            ["Suporte via chat: ", "chat.exemplo.invalid"],
            ["Suporte via e-mail: ", "suporte@exemplo.invalid"],
            ["SAC: ", "0800 000 0001 (exemplo)"],
        ]
        delegate: Text {
            required property var modelData
            width: parent ? parent.width : 0
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: "<b>" + modelData[0] + "</b>" + modelData[1]
            font: DesignSystem.design.paragraph(popup.widthClass)
            color: DesignSystem.design.text
        }
    }
}
