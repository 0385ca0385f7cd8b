import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// One choice of a picker sheet: a radio mark, an optional leading item, the label.
ItemDelegate {
    id: radioRow

    property string label
    property string iconName
    property bool selected: false
    default property alias leading: leadingSlot.data

    signal chosen()

    implicitHeight: Math.max(52, content.implicitHeight + 2 * Theme.spaceS)
    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()
    Keys.onSpacePressed: chosen()
    onClicked: chosen()

    background: Rectangle {
        color: radioRow.down ? Theme.alpha(Theme.surfaceForeground, 0.08)
             : radioRow.hovered || radioRow.visualFocus ? Theme.alpha(Theme.surfaceForeground, 0.04)
             : "transparent"
        border.width: radioRow.visualFocus ? Theme.focusRingWidth : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        id: content
        spacing: Theme.spaceM
        Icon {
            name: radioRow.selected ? "radio_button_checked" : "radio_button_unchecked"
            color: radioRow.selected ? Theme.primary : Theme.surfaceVariantForeground
        }
        Item {
            id: leadingSlot
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
        Icon {
            visible: radioRow.iconName.length > 0
            name: radioRow.iconName
            color: Theme.surfaceVariantForeground
        }
        AppText {
            Layout.fillWidth: true
            text: radioRow.label
            wrapMode: Text.Wrap
        }
    }
}
