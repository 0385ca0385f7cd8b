import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan
import "radiogroup.js" as RadioGroup

// One option of a setup-assistant question: a radio mark, the label and an optional hint; the
// chosen card has a primary border.
ItemDelegate {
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
    Accessible.name: label
    Accessible.description: hint
    // ItemDelegate (Qt 6.4) makes itself a list item without a check state once accessibility
    // is active, after any binding here: ours is put back whenever it is changed.
    function tellAccessibility() {
        if (Accessible.role !== Accessible.RadioButton)
            Accessible.role = Accessible.RadioButton
        if (!Accessible.checkable)
            Accessible.checkable = true
        if (Accessible.checked !== selected)
            Accessible.checked = selected
    }
    Component.onCompleted: tellAccessibility()
    onSelectedChanged: tellAccessibility()
    Accessible.onRoleChanged: tellAccessibility()
    Accessible.onCheckableChanged: tellAccessibility()
    Accessible.onCheckedChanged: tellAccessibility()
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
    onClicked: chosen()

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
