import QtQuick
import Korvan

// The small label above a group of tiles.
AppText {
    color: Theme.surfaceVariantForeground
    font.pixelSize: Theme.labelSize
    font.weight: Font.DemiBold
    font.letterSpacing: 0.4
    elide: Text.ElideRight
    topPadding: Theme.spaceL
    bottomPadding: Theme.spaceS
    leftPadding: Theme.spaceXs
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
