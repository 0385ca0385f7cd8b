pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The narrow layout's bottom bar: icon over a 12 px label, the selected one on a primary 12 %
// indicator.
Rectangle {
    id: bar

    property var destinations: []
    property int currentIndex: 0
    signal selected(int index)

    implicitHeight: 72
    color: Theme.windowBackground
    Accessible.role: Accessible.PageTabList

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.outlineVariant
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 1
        spacing: 0
        Repeater {
            model: bar.destinations
            delegate: AbstractButton {
                id: item
                required property int index
                required property var modelData
                readonly property bool current: index === bar.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.badge > 0 ? modelData.label + " (" + modelData.badge + ")"
                                                     : modelData.label
                Accessible.checked: current
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: bar.selected(index)
                background: Item {}
                contentItem: ColumnLayout {
                    spacing: Theme.spaceXs
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 60
                        implicitHeight: 30
                        radius: 15
                        color: item.current ? Theme.selectedFill : "transparent"
                        border.width: item.visualFocus ? Theme.focusRingWidth : 0
                        border.color: Theme.focusRing
                        Icon {
                            id: glyph
                            anchors.centerIn: parent
                            name: item.current ? item.modelData.selectedIcon : item.modelData.icon
                            color: item.current ? Theme.primaryText : Theme.surfaceVariantForeground
                        }
                        Badge {
                            count: item.modelData.badge
                            x: glyph.x + glyph.width - width / 2
                            y: glyph.y - height / 2 + 2
                        }
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: item.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        color: item.current ? Theme.primaryText : Theme.surfaceVariantForeground
                        font.pixelSize: Theme.labelSize
                        font.weight: item.current ? Font.DemiBold : Font.Medium
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
