pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// Two or more segments in one outlined row; the selected one is primary at 12 %.
Rectangle {
    id: segmented

    property var labels: []
    property int currentIndex: 0
    signal activated(int index)

    implicitHeight: 44
    implicitWidth: 240
    radius: Theme.buttonRadius
    color: "transparent"
    border.width: Theme.borderWidth
    border.color: Theme.outlineVariant
    Accessible.role: Accessible.PageTabList

    RowLayout {
        anchors.fill: parent
        anchors.margins: 3
        spacing: 3
        Repeater {
            // By count: a language change retranslates the labels without rebuilding the
            // segments, which Qt 6.4's layouts do not survive.
            model: segmented.labels.length
            delegate: AbstractButton {
                id: segment
                required property int index
                readonly property string modelData: segmented.labels[index] ?? ""
                readonly property bool selected: index === segmented.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                checkable: false
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.checked: selected
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    segmented.currentIndex = index
                    segmented.activated(index)
                }
                background: Rectangle {
                    radius: Theme.buttonRadius - 3
                    color: segment.selected ? Theme.selectedFill
                         : segment.hovered ? Theme.alpha(Theme.surfaceForeground, 0.04) : "transparent"
                    border.width: segment.visualFocus ? Theme.focusRingWidth : 0
                    border.color: Theme.focusRing
                    Behavior on color { ColorAnimation { duration: Theme.themeAnimationMs } }
                }
                contentItem: AppText {
                    text: segment.modelData
                    color: segment.selected ? Theme.primaryText : Theme.surfaceVariantForeground
                    font.weight: segment.selected ? Font.DemiBold : Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
