import QtQuick
import Voltara

// The Sentrex popup: testing, reconnecting, success or an error whose main button leads on (to the settings screen,
// to a reconnection, or just closing). Its state is the shared Sentrex popup state.
PopupCore {
    id: popup

    property var bloc: SentrexPopupBloc
    /** The screen under the popup, to know whether the settings screen is already shown. */
    property string currentRoute: "/"
    readonly property bool loading: bloc.mode === "testing" || bloc.mode === "retry"

    signal navigate(string route, var arguments)

    title: bloc.title
    message: bloc.mode === "error" ? bloc.message : ""
    status: bloc.mode === "error" ? "error" : "success"
    primaryButtonText: bloc.primaryText
    secondaryButtonText: bloc.secondaryText
    primaryAction: () => {
        const next = bloc.pressPrimary(currentRoute)
        if (next.action === "navigate") {
            popup.done("OK")
            popup.navigate(next.route, next.arguments || {})
        } else if (next.action === "close") {
            popup.done("OK")
        }
    }

    readonly property real side: widthClass === "large" ? 200 : widthClass === "medium" ? 168 : 136

    Text {
        visible: popup.bloc.mode !== "error"
        width: parent.width
        wrapMode: Text.Wrap
        text: popup.bloc.message
        font: DesignSystem.design.paragraph(popup.widthClass)
        color: DesignSystem.design.text
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: popup.side
        height: popup.bloc.mode === "success" ? 160 : popup.side * 0.9

        SvgIcon {
            id: art
            anchors.fill: parent
            asset: popup.bloc.image
            color: popup.bloc.mode === "error" ? DesignSystem.design.dangerRed
                 : popup.bloc.mode === "success" ? DesignSystem.design.primary : "white"
        }
        // While waiting, a grey sweep passes over the illustration, back and forth once a second.
        Rectangle {
            visible: popup.loading
            anchors.fill: parent
            opacity: 0.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: Math.max(0, sweep.at - 0.2); color: "transparent" }
                GradientStop { position: sweep.at; color: "#888888" }
                GradientStop { position: Math.min(1, sweep.at + 0.2); color: "transparent" }
            }
            QtObject {
                id: sweep
                property real at: 0
                SequentialAnimation on at {
                    running: popup.loading && popup.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 0; to: 1; duration: 1000 }
                    NumberAnimation { from: 1; to: 0; duration: 1000 }
                }
            }
        }
    }
}
