import QtQuick
import QtQuick.Controls
import Voltara

// Records when the battery was installed or last replaced and how often to replace it. The reminder form comes with
// the daily reminder, the configuration form from the menu. Saved only with both a date and an interval.
Popup {
    id: dialog

    property bool reminder: false
    /** The stored record's date and months, if any. */
    property var lastChangeDate: null
    property var changeFrequency: null
    property string widthClass: DesignSystem.widthClass(Window.window ? Window.window.width : 1366)
    readonly property var design: DesignSystem.design

    // What the user has chosen so far.
    property date chosenDate: lastChangeDate ? lastChangeDate : new Date()
    property var chosenMonths: changeFrequency
    readonly property var intervals: [SelectListModel.option("4 Meses", 4), SelectListModel.option("6 Meses", 6),
        SelectListModel.option("12 Meses", 12), SelectListModel.option("18 Meses", 18),
        SelectListModel.option("24 Meses", 24)]
    readonly property bool dateValid: !isNaN(chosenDate.getTime())

    signal saved(date lastChangeDate, int changeFrequency)

    // Each opening starts from the stored record.
    onAboutToShow: {
        chosenDate = lastChangeDate ? lastChangeDate : new Date()
        chosenMonths = changeFrequency
        dateField.text = formatDate(chosenDate)
    }

    modal: true
    closePolicy: Popup.NoAutoClose
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: widthClass === "large" ? 600 : widthClass === "small" ? 420 : 520
    padding: widthClass === "large" ? 32 : 24

    enter: Transition {
        NumberAnimation { property: "y"; from: dialog.parent ? dialog.parent.height : 800; duration: 300; easing.type: Easing.OutCubic }
    }

    background: Rectangle { radius: 16; color: dialog.design.cardSurface }

    function formatDate(value) {
        return Qt.formatDate(value, "dd/MM/yyyy")
    }
    function parseDate(text) {
        const parts = text.split("/")
        if (parts.length !== 3 || parts[2].length !== 4)
            return new Date(NaN)
        const d = new Date(Number(parts[2]), Number(parts[1]) - 1, Number(parts[0]), 12)
        return d.getDate() === Number(parts[0]) && d.getMonth() === Number(parts[1]) - 1 ? d : new Date(NaN)
    }

    contentItem: Column {
        spacing: 20

        Item {
            width: parent.width
            height: title.implicitHeight
            Text {
                id: title
                text: dialog.reminder ? "Troca de Bateria!" : "Aviso de troca de bateria"
                font: dialog.widthClass === "large" ? dialog.design.h4(700) : dialog.design.p1(700)
                color: dialog.design.text
            }
            SvgIcon {
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.verticalCenter: title.verticalCenter
                asset: "assets/icons/close.svg"
                size: 24
                color: dialog.design.primary
                TapHandler { onTapped: dialog.close() }
            }
        }

        Text {
            objectName: "dialogText"
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            font: dialog.design.paragraph(dialog.widthClass)
            color: dialog.design.text
            text: dialog.reminder
                ? "Já se passaram " + (dialog.chosenMonths === null || dialog.chosenMonths === undefined ? "" : dialog.chosenMonths)
                  + " meses de uso do UPS. Recomendamos que seja realizada a troca da bateria para prevenir possíveis falhas.\n\n"
                  + "Caso já tenha realizado a troca, insira abaixo a data em que ela ocorreu para que este alerta seja acionado na data correta, e altere a frequência de troca de bateria se desejar."
                : "Caso queira configurar o alerta de troca de bateria, preencha a data em que o UPS foi instalado ou a data da última troca. Além disso, preencha a frequência em que deseja ser avisado.\n\n"
                  + "Recomenda-se que a troca de bateria ocorra em um período de até 24 meses."
        }

        Row {
            spacing: 12
            TextFieldCore {
                id: dateField
                objectName: "dateField"
                width: 260
                label: "Data da Última Troca de Bateria"
                floatingLabel: "always"
                inputMask: "!#/@#/&###"
                maskDefinitions: ({ "!": "[0-3]", "@": "[0-1]", "&": "[1-2]" })
                trailingIcon: "assets/icons/calendar.svg"
                text: dialog.formatDate(dialog.chosenDate)
                widthClass: dialog.widthClass
                onEdited: value => dialog.chosenDate = dialog.parseDate(value)
                onTapped: picker.open()
            }
            SvgIcon {
                objectName: "calendarButton"
                anchors.verticalCenter: dateField.verticalCenter
                asset: "assets/icons/calendar.svg"
                size: 24
                color: dialog.design.primary
                TapHandler { onTapped: picker.open() }
            }
            TooltipCore {
                anchors.verticalCenter: dateField.verticalCenter
                width: 24
                height: 24
                title: "Nota"
                message: "Caso seu UPS seja novo, insira a data do primeiro uso."
                SvgIcon { asset: "assets/icons/info.svg"; size: 24; color: dialog.design.text }
            }
        }

        SelectCore {
            objectName: "intervalSelect"
            width: 260
            label: "Frequência de troca"
            options: dialog.intervals
            value: dialog.changeFrequency
            widthClass: dialog.widthClass
            onActivated: value => dialog.chosenMonths = value
        }

        Item {
            width: parent.width
            height: save.implicitHeight
            ButtonCore {
                id: save
                objectName: "saveButton"
                anchors.right: parent.right
                text: "Salvar"
                enabled: dialog.dateValid && dialog.chosenMonths !== null && dialog.chosenMonths !== undefined
                onClicked: {
                    dialog.saved(dialog.chosenDate, dialog.chosenMonths)
                    dialog.close()
                }
            }
        }
    }

    // The date picker: one month at a time, years 2000 to 2050, opening on the field's date.
    Popup {
        id: picker
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 16
        property int month: dialog.dateValid ? dialog.chosenDate.getMonth() : new Date().getMonth()
        property int year: dialog.dateValid ? Math.min(2050, Math.max(2000, dialog.chosenDate.getFullYear()))
                                            : new Date().getFullYear()
        onAboutToShow: {
            month = dialog.dateValid ? dialog.chosenDate.getMonth() : new Date().getMonth()
            year = dialog.dateValid ? Math.min(2050, Math.max(2000, dialog.chosenDate.getFullYear())) : new Date().getFullYear()
        }
        background: Rectangle { radius: 12; color: dialog.design.overlaySurface }

        contentItem: Column {
            spacing: 8
            Row {
                spacing: 12
                anchors.horizontalCenter: parent.horizontalCenter
                ToolButton {
                    text: "\u2039"
                    enabled: picker.year > 2000 || picker.month > 0
                    onClicked: { if (picker.month === 0) { picker.month = 11; picker.year-- } else picker.month-- }
                }
                Text {
                    width: 160
                    horizontalAlignment: Text.AlignHCenter
                    anchors.verticalCenter: parent.verticalCenter
                    text: Qt.locale("pt_BR").standaloneMonthName(picker.month) + " " + picker.year
                    font: dialog.design.p1(700)
                    color: dialog.design.text
                }
                ToolButton {
                    text: "\u203A"
                    enabled: picker.year < 2050 || picker.month < 11
                    onClicked: { if (picker.month === 11) { picker.month = 0; picker.year++ } else picker.month++ }
                }
            }
            DayOfWeekRow {
                locale: Qt.locale("pt_BR")
                width: grid.width
                delegate: Text {
                    required property string shortName
                    text: shortName
                    horizontalAlignment: Text.AlignHCenter
                    font: dialog.design.p2(700)
                    color: dialog.design.muted
                }
            }
            MonthGrid {
                id: grid
                month: picker.month
                year: picker.year
                locale: Qt.locale("pt_BR")
                delegate: Text {
                    required property var model
                    text: model.day
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: model.month === grid.month ? 1 : 0.4
                    font: dialog.design.p2()
                    color: model.month === grid.month && dialog.dateValid
                           && model.date.toDateString() === dialog.chosenDate.toDateString()
                           ? dialog.design.primary : dialog.design.text
                }
                onClicked: day => {
                    dialog.chosenDate = day
                    dateField.text = dialog.formatDate(day)
                    picker.close()
                }
            }
        }
    }
}
