import QtQuick
import QtQuick.Layouts
import Korvan

// The thin line between two tiles of a card.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: Theme.borderWidth
    color: Theme.outlineVariant
}
