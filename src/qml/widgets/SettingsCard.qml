import QtQuick
import QtQuick.Layouts
import Korvan

// A section's card of tiles, a thin divider between each two.
Rectangle {
    id: card

    default property alias tiles: column.data

    radius: Theme.cardRadius
    color: Theme.card
    border.width: Theme.borderWidth
    border.color: Theme.outlineVariant
    implicitHeight: column.implicitHeight
    clip: true

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
    }
}
