import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan
import "radiogroup.js" as RadioGroup

// A setting's row: its title with the help button, a subtitle, and either a switch or a
// trailing text with a chevron (then tapping the row calls `activated`). To a screen reader a
// switch tile is a check box with its state, any other a button.
AbstractButton {
    id: tile

    property string title
    property string subtitle
    property string helpBody
    property string helpWhen
    property string trailingText
    property bool switchable: false
    property bool switchedOn: false
    property bool chevron: !switchable

    // The switch's new position; the holder decides what the switch shows.
    signal switched(bool on)
    signal activated()

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(56, row.implicitHeight + 2 * Theme.spaceM)
    padding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    focusPolicy: Qt.StrongFocus
    // A checkable button is what Qt 6.4 tells a screen reader is a check box (a role set here
    // would not be heard). Its state is said here too: Qt copies it only while a reader is
    // active, and then the same values.
    checkable: switchable
    checked: switchable && switchedOn
    Accessible.checkable: switchable
    Accessible.checked: checked
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.onToggleAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // A tile reached by Tab below the fold scrolls into sight.
    onActiveFocusChanged: if (activeFocus) RadioGroup.reveal(tile)
    onClicked: {
        if (!tile.enabled)
            return
        if (tile.switchable) {
            // A press only asks for the change: the holder's value is what stays shown.
            tile.switched(!tile.switchedOn)
            tile.checked = Qt.binding(() => tile.switchable && tile.switchedOn)
        } else
            tile.activated()
    }

    background: Rectangle {
        color: tile.down ? Theme.alpha(Theme.surfaceForeground, 0.08)
             : tile.hovered || tile.visualFocus ? Theme.alpha(Theme.surfaceForeground, 0.04)
             : "transparent"
        border.width: tile.visualFocus ? Theme.focusRingWidth : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        id: row
        spacing: Theme.spaceL
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            HelpfulTitle {
                Layout.fillWidth: true
                title: tile.title
                body: tile.helpBody
                whenText: tile.helpWhen
                opacity: tile.enabled ? 1 : 0.6
            }
            AppText {
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                color: Theme.surfaceVariantForeground
                font.pixelSize: Theme.labelSize
                wrapMode: Text.Wrap
            }
        }
        AppText {
            objectName: "trailingText"
            visible: tile.trailingText.length > 0
            Layout.maximumWidth: tile.width * 0.4
            text: tile.trailingText
            color: Theme.surfaceVariantForeground
            elide: Text.ElideRight
        }
        Icon {
            visible: tile.chevron
            name: "chevron_right"
            mirrorInRtl: true
            color: Theme.surfaceVariantForeground
        }
        Switch {
            id: control
            visible: tile.switchable
            checked: tile.switchedOn
            enabled: tile.enabled
            focusPolicy: Qt.NoFocus
            Accessible.ignored: true
            // Shows the holder's value; a press asks for the change through the row.
            onToggled: {
                checked = Qt.binding(() => tile.switchedOn)
                tile.switched(!tile.switchedOn)
            }
        }
    }
}
