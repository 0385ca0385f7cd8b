import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A rounded pill button: leading icon, label, trailing text or icon; at most 340 px wide.
AbstractButton {
    id: chip

    property string iconName
    property string label
    property string trailingText
    property string trailingIcon
    property color tone: Theme.surfaceForeground
    property color accentTone: Theme.green
    property bool tinted: false

    implicitHeight: 44
    implicitWidth: Math.min(Theme.chipMaxWidth, row.implicitWidth + 2 * Theme.spaceL)
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: height / 2
        color: chip.tinted ? Theme.alpha(chip.accentTone, chip.hovered ? 0.16 : 0.10)
             : chip.hovered ? Theme.alpha(Theme.surfaceForeground, 0.05) : Theme.card
        border.width: chip.visualFocus ? Theme.focusRingWidth : Theme.borderWidth
        border.color: chip.visualFocus ? Theme.focusRing
                    : chip.tinted ? Theme.alpha(chip.accentTone, 0.6) : Theme.outlineVariant
    }
    contentItem: RowLayout {
        id: row
        spacing: Theme.spaceS
        Icon {
            visible: chip.iconName.length > 0
            name: chip.iconName
            size: 18
            color: chip.tinted ? Theme.readable(chip.accentTone) : Theme.surfaceVariantForeground
        }
        AppText {
            Layout.fillWidth: true
            text: chip.label
            color: chip.tinted ? Theme.readable(chip.accentTone) : chip.tone
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        AppText {
            visible: chip.trailingText.length > 0
            text: chip.trailingText
            color: Theme.readable(chip.accentTone)
            font.weight: Font.DemiBold
        }
        Icon {
            visible: chip.trailingIcon.length > 0
            name: chip.trailingIcon
            size: 18
            color: Theme.readable(chip.accentTone)
        }
    }
}
