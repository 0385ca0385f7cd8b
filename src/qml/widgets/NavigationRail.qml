pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The wide layout's always-extended rail: logo mark and product name, then one row per tab.
Rectangle {
    id: rail

    // [{label, icon, selectedIcon, badge}]
    property var destinations: []
    property int currentIndex: 0
    signal selected(int index)

    implicitWidth: Theme.railWidth
    color: Theme.windowBackground
    Accessible.role: Accessible.PageTabList

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            Layout.bottomMargin: Theme.spaceXl
            Layout.leftMargin: Theme.spaceS
            spacing: Theme.spaceM
            LogoMark {
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: "Korvan"
                font.pixelSize: Theme.titleSize
                font.weight: Font.Bold
                font.letterSpacing: Theme.titleLetterSpacing
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Repeater {
            model: rail.destinations
            delegate: AbstractButton {
                id: item
                required property int index
                required property var modelData
                readonly property bool current: index === rail.currentIndex
                Layout.fillWidth: true
                implicitHeight: 48
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.badge > 0 ? modelData.label + " (" + modelData.badge + ")"
                                                     : modelData.label
                Accessible.checked: current
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: rail.selected(index)
                background: Rectangle {
                    radius: 24
                    color: item.current ? Theme.selectedFill
                         : item.hovered ? Theme.alpha(Theme.surfaceForeground, 0.05) : "transparent"
                    border.width: item.visualFocus ? Theme.focusRingWidth : 0
                    border.color: Theme.focusRing
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM
                    Item {
                        Layout.leftMargin: Theme.spaceM
                        implicitWidth: Theme.iconSize
                        implicitHeight: Theme.iconSize
                        Icon {
                            anchors.centerIn: parent
                            name: item.current ? item.modelData.selectedIcon : item.modelData.icon
                            color: item.current ? Theme.primaryText : Theme.surfaceVariantForeground
                        }
                        Badge {
                            count: item.modelData.badge
                            anchors.horizontalCenter: parent.right
                            anchors.verticalCenter: parent.top
                        }
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: item.modelData.label
                        color: item.current ? Theme.primaryText : Theme.surfaceVariantForeground
                        font.weight: item.current ? Font.DemiBold : Font.Medium
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
