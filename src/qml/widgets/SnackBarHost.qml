import QtQuick
import QtQuick.Controls
import Korvan

// Floating snack bars at the bottom of the window, one at a time: each SnackBars.show(text, ms)
// queues one, for durationMs or the given time.
Item {
    id: host

    Connections {
        target: SnackBars
        function onRequested(text: string, ms: int) { host.show(text, ms) }
    }

    property int durationMs: 2500
    property var queue: []

    function show(text, ms) {
        queue.push({ text: text, ms: ms > 0 ? ms : durationMs })
        if (!bar.visible)
            next()
    }
    function next() {
        if (queue.length === 0)
            return
        const item = queue.shift()
        label.text = item.text
        timer.interval = item.ms
        bar.visible = true
        timer.restart()
    }

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: bar
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceXl
        width: Math.min(host.width - 2 * Theme.spaceL, label.implicitWidth + 2 * Theme.spaceXl)
        height: label.implicitHeight + 2 * Theme.spaceM + 4
        radius: Theme.snackBarRadius
        color: Theme.snackBarBackground
        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.text
        AppText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 2 * Theme.spaceL - 2 * Theme.spaceXl)
            color: Theme.snackBarText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Timer {
        id: timer
        onTriggered: {
            bar.visible = false
            host.next()
        }
    }
}
