import QtQuick
import Korvan

// A small numeric badge; hidden for a count below 1.
Rectangle {
    id: badge
    property int count: 0

    visible: count > 0
    height: 16
    width: Math.max(16, label.implicitWidth + 8)
    radius: 8
    color: Theme.error
    AppText {
        id: label
        anchors.centerIn: parent
        text: badge.count > 99 ? "99+" : String(badge.count)
        color: Theme.errorForeground
        font.pixelSize: 10
        font.weight: Font.Bold
    }
}
