import QtQuick
import Korvan

// A flat card: radius 14, card colour, 1 px outline-variant border; children go inside the
// padding.
Rectangle {
    id: card

    default property alias content: inner.data
    property real padding: Theme.spaceL

    radius: Theme.cardRadius
    color: Theme.card
    border.width: Theme.borderWidth
    border.color: Theme.outlineVariant
    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.implicitHeight + 2 * padding

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: card.padding
        implicitHeight: childrenRect.height
    }
}
