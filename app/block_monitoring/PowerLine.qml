import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as Effects
import Voltara

// One power line of the diagram, given in the drawing's coordinates (the item places itself). Animated, it carries a
// gradient of the base colour and its half-tone that turns by -4.3 radians every 2 seconds; still, it is drawn in the
// inactive colour.
Item {
    id: line

    property var points: []
    property bool animated: false
    property color baseColor: DesignSystem.design.primary
    property color stillColor: DesignSystem.design.inactive
    property real strokeWidth: 4
    property real angle: 0

    readonly property real pad: strokeWidth
    readonly property real minX: points.length ? Math.min.apply(null, points.map(p => p.x)) : 0
    readonly property real maxX: points.length ? Math.max.apply(null, points.map(p => p.x)) : 0
    readonly property real minY: points.length ? Math.min.apply(null, points.map(p => p.y)) : 0
    readonly property real maxY: points.length ? Math.max.apply(null, points.map(p => p.y)) : 0
    readonly property var localPoints: points.map(p => Qt.point(p.x - minX + pad, p.y - minY + pad))
    readonly property real reach: Math.max(width, height) / 2
    readonly property color halfTone: Qt.rgba(baseColor.r / 2, baseColor.g / 2, baseColor.b / 2, baseColor.a)

    x: minX - pad
    y: minY - pad
    width: maxX - minX + 2 * pad
    height: maxY - minY + 2 * pad

    NumberAnimation on angle {
        running: line.animated
        from: 0
        to: -4.3
        duration: 2000
        loops: Animation.Infinite
    }

    Shape {
        id: stroke
        anchors.fill: parent
        visible: !line.animated
        ShapePath {
            strokeWidth: line.strokeWidth
            strokeColor: line.stillColor
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: line.localPoints.length ? line.localPoints[0].x : 0
            startY: line.localPoints.length ? line.localPoints[0].y : 0
            PathPolyline { path: line.localPoints }
        }
    }

    // The moving gradient takes the stroke's shape as its mask.
    Effects.LinearGradient {
        anchors.fill: parent
        visible: line.animated
        source: stroke
        start: Qt.point(line.width / 2 - Math.cos(line.angle) * line.reach,
                        line.height / 2 - Math.sin(line.angle) * line.reach)
        end: Qt.point(line.width / 2 + Math.cos(line.angle) * line.reach,
                      line.height / 2 + Math.sin(line.angle) * line.reach)
        gradient: Gradient {
            GradientStop { position: 0.0; color: line.baseColor }
            GradientStop { position: 0.33; color: line.halfTone }
            GradientStop { position: 0.66; color: line.halfTone }
            GradientStop { position: 1.0; color: line.baseColor }
        }
    }
}
