import QtQuick
import Voltara

/** The spinner shown while a list loads: a ring of 235 × 235 that turns and pulses, each in 800 ms. */
Item {
    id: root

    property bool running: visible

    implicitWidth: 235
    implicitHeight: 235

    Canvas {
        id: ring

        readonly property color stroke: DesignSystem.design.primary

        anchors.centerIn: parent
        width: 235
        height: 235
        onStrokeChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = 10
            const r = width / 2 - line
            ctx.lineWidth = line
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(stroke.r, stroke.g, stroke.b, 0.25)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = stroke
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 1.4 * Math.PI)
            ctx.stroke()
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 800
            loops: Animation.Infinite
            running: root.running
        }

        SequentialAnimation on scale {
            running: root.running
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.85; duration: 400; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.85; to: 1; duration: 400; easing.type: Easing.InOutQuad }
        }
    }
}
