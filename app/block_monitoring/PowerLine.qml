import QtQuick
import QtQuick.Shapes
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

    // The stroke as filled outlines (a rectangle per segment, a disc at each point for the round caps and joins), all
    // turning the same way so that their overlaps stay filled. A fill takes a gradient on every scene graph backend;
    // a stroke does not.
    readonly property var outline: {
        const h = strokeWidth / 2
        const shapes = []
        for (let i = 0; i + 1 < localPoints.length; ++i) {
            const p = localPoints[i], q = localPoints[i + 1]
            const length = Math.hypot(q.x - p.x, q.y - p.y)
            if (length === 0)
                continue
            const dx = (q.x - p.x) / length * h, dy = (q.y - p.y) / length * h
            shapes.push([Qt.point(p.x - dy, p.y + dx), Qt.point(q.x - dy, q.y + dx), Qt.point(q.x + dy, q.y - dx),
                         Qt.point(p.x + dy, p.y - dx), Qt.point(p.x - dy, p.y + dx)])
        }
        const sides = 12
        for (const c of localPoints) {
            const disc = []
            for (let k = 0; k <= sides; ++k) {
                const a = 2 * Math.PI * k / sides
                disc.push(Qt.point(c.x + h * Math.cos(a), c.y - h * Math.sin(a)))
            }
            shapes.push(disc)
        }
        return shapes
    }

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillRule: ShapePath.WindingFill
            fillColor: line.stillColor
            fillGradient: line.animated ? moving : null
            PathMultiline { paths: line.outline }
        }
    }

    // Turning about the line's centre: from one end of a diameter of the bounding circle to the other.
    LinearGradient {
        id: moving
        x1: line.width / 2 - Math.cos(line.angle) * line.reach
        y1: line.height / 2 - Math.sin(line.angle) * line.reach
        x2: line.width / 2 + Math.cos(line.angle) * line.reach
        y2: line.height / 2 + Math.sin(line.angle) * line.reach
        GradientStop { position: 0.0; color: line.baseColor }
        GradientStop { position: 0.33; color: line.halfTone }
        GradientStop { position: 0.66; color: line.halfTone }
        GradientStop { position: 1.0; color: line.baseColor }
    }
}
