import QtQuick

// A soft shadow around a rounded card: a few translucent outlines, each a little wider than the last, so it draws the
// same on every scene graph backend. Give it the card's geometry; it spreads `spread` pixels beyond it.
Item {
    id: shadow

    property real radius: 16
    property real spread: 10
    property color color: Qt.rgba(0, 0, 0, 0.35)
    property int layers: 5

    Repeater {
        model: shadow.layers

        Rectangle {
            required property int index
            readonly property real grow: shadow.spread * (index + 1) / shadow.layers

            x: -grow
            y: -grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: shadow.radius + grow
            // Stacked, the layers add up to about the shadow's own opacity next to the card and fade outwards.
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a / shadow.layers)
        }
    }
}
