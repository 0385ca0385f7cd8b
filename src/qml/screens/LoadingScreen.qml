import QtQuick
import QtQuick.Controls
import Korvan

// The full-window progress indicator while the holders load.
Rectangle {
    color: Theme.windowBackground
    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Accessible.name: qsTrId("loading")
    }
}
