import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan
import "radiogroup.js" as RadioGroup

// One option of a setup-assistant question: a radio mark, the label and an optional hint; the
// chosen card has a primary border.
RadioDelegate {
    id: choice

    property string label
    property string hint
    property bool selected: false
    readonly property bool radioGroupMember: true

    signal chosen()

    implicitHeight: content.implicitHeight + 2 * Theme.spaceM
    padding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    focusPolicy: Qt.StrongFocus
    indicator: Item {}
    // A radio delegate is what Qt 6.4 tells a screen reader is a radio button (a role set here
    // would not be heard). Its state is said here too: Qt copies it only while a reader is
    // active. It shows the page's answer, never its own click.
    checked: selected
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.name: label
    Accessible.description: hint
    Keys.onSpacePressed: chosen()
    // As in a radio group, an arrow moves to the next option and chooses it; Enter stays with
    // the page (Next).
    Keys.onPressed: event => {
        const step = RadioGroup.stepFor(event.key, choice.mirrored)
        const next = step !== 0 ? RadioGroup.neighbour(choice, step) : null
        if (next) {
            next.forceActiveFocus(Qt.TabFocusReason)
            next.chosen()
            event.accepted = true
        }
    }
    onActiveFocusChanged: if (activeFocus) RadioGroup.reveal(choice)
    onClicked: {
        chosen()
        checked = Qt.binding(() => choice.selected)
    }

    background: Rectangle {
        radius: Theme.cardRadius
        color: choice.down ? Theme.alpha(Theme.surfaceForeground, 0.06)
             : choice.selected ? Theme.selectedFill : Theme.card
        border.width: choice.visualFocus ? Theme.focusRingWidth
                    : choice.selected ? Theme.choiceSelectedBorderWidth : Theme.choiceBorderWidth
        border.color: choice.visualFocus ? Theme.focusRing
                    : choice.selected ? Theme.primary : Theme.outlineVariant
    }
    contentItem: RowLayout {
        id: content
        spacing: Theme.spaceM
        Icon {
            Layout.alignment: Qt.AlignTop
            name: choice.selected ? "radio_button_checked" : "radio_button_unchecked"
            color: choice.selected ? Theme.primary : Theme.surfaceVariantForeground
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                Layout.fillWidth: true
                text: choice.label
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                visible: choice.hint.length > 0
                text: choice.hint
                color: Theme.surfaceVariantForeground
                font.pixelSize: Theme.labelSize
                wrapMode: Text.Wrap
            }
        }
    }
}
