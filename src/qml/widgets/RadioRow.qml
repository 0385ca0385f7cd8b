import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan
import "radiogroup.js" as RadioGroup

// One choice of a picker sheet: a radio mark, an optional leading item, the label.
RadioDelegate {
    id: radioRow

    property string label
    property string iconName
    property bool selected: false
    default property alias leading: leadingSlot.data
    readonly property bool radioGroupMember: true

    signal chosen()

    implicitHeight: Math.max(52, content.implicitHeight + 2 * Theme.spaceS)
    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl
    focusPolicy: Qt.StrongFocus
    indicator: Item {}
    // A radio delegate is what Qt 6.4 tells a screen reader is a radio button (a role set here
    // would not be heard). Its state is said here too: Qt copies it only while a reader is
    // active. It shows the holder's value, never its own click.
    checked: selected
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.name: label
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()
    Keys.onSpacePressed: chosen()
    // Arrows move among the choices without choosing; Enter or Space chooses.
    Keys.onPressed: event => {
        const step = RadioGroup.stepFor(event.key, radioRow.mirrored)
        const next = step !== 0 ? RadioGroup.neighbour(radioRow, step) : null
        if (next) {
            next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }
    onActiveFocusChanged: if (activeFocus) RadioGroup.reveal(radioRow)
    onClicked: {
        chosen()
        checked = Qt.binding(() => radioRow.selected)
    }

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
