import QtQuick
import Korvan

// A measured round trip: "42 ms" tinted by its quality, or "n/a" in the muted colour.
Rectangle {
    id: chip

    property int ms: -1
    property int level: 0
    readonly property color tone: Theme.levelColour(level)

    implicitWidth: label.implicitWidth + 2 * Theme.spaceS
    implicitHeight: label.implicitHeight + 4
    radius: Theme.pingChipRadius
    color: ms < 0 ? "transparent" : Theme.alpha(tone, 0.10)
    border.width: Theme.borderWidth
    border.color: Theme.alpha(tone, 0.35)
    Accessible.ignored: true

    AppText {
        id: label
        anchors.centerIn: parent
        text: chip.ms < 0 ? qsTrId("naShort") : chip.ms + " " + qsTrId("rtMs")
        color: Theme.levelTextColour(chip.level)
        font.pixelSize: Theme.captionSize
        font.weight: Font.DemiBold
    }
}
