import QtQuick
import QtTest
import Voltara

// The power lines are drawn by the software renderer like every view: a line must show, still or moving.
Item {
    id: root
    width: 300
    height: 200

    PowerLine {
        id: line
        points: [Qt.point(20, 20), Qt.point(220, 20), Qt.point(220, 120)]
        baseColor: "#00B26B"
        stillColor: "#808080"
    }

    TestCase {
        name: "PowerLine"
        when: windowShown

        function same(a, b) {
            return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02
        }

        function test_theLineShowsStillAndMovingAndNothingElse() {
            for (const moving of [false, true]) {
                line.animated = moving
                wait(50)
                const image = grabImage(line)
                const pad = line.pad // the item's origin is the line's top left less the stroke's width
                // Inside the corner, away from the stroke: only what lies behind the line.
                const behind = image.pixel(100 + pad, 60 + pad)
                // On the horizontal run, on the corner and on the vertical run: the line.
                for (const p of [[120, 0], [200, 0], [200, 100]]) {
                    const c = image.pixel(p[0] + pad, p[1] + pad)
                    verify(!same(c, behind), `moving ${moving}: no line at ${p}`)
                    if (!moving)
                        verify(same(c, Qt.color("#808080")), `the still line takes the still colour at ${p}`)
                    else
                        verify(c.g > c.r + 0.1, `the moving line takes its green colours at ${p}`)
                }
            }
        }
    }
}
