import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvan

// The one button shape: radius 12. Kinds: filled (primary), outlined and text. A busy button
// shows a spinner instead of its label and cannot be pressed.
Button {
    id: button

    enum Kind { Filled, Outlined, TextOnly }
    property int kind: AppButton.Filled
    property bool busy: false
    // Filled buttons take this colour; text and outlined buttons use it for their label.
    property color tone: Theme.primary
    property color filledForeground: Theme.inkOn(tone)

    enabled: !busy
    implicitHeight: kind === AppButton.TextOnly ? 40 : Theme.controlHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Text {
            id: label
            anchors.fill: parent
            visible: !button.busy
            text: button.text
            font: button.font
            color: button.kind === AppButton.Filled ? button.filledForeground : Theme.readable(button.tone)
            opacity: button.enabled ? 1 : 0.5
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        BusyIndicator {
            objectName: "busySpinner"
            anchors.centerIn: parent
            // Drawn in the label's colour: the style's accent is the fill itself.
            Material.accent: label.color
            visible: button.busy
            running: visible
            width: 24
            height: 24
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        implicitWidth: 64
        radius: Theme.buttonRadius
        color: {
            if (button.kind === AppButton.Filled)
                return button.enabled || button.busy ? button.tone : Theme.alpha(button.tone, 0.4)
            if (button.down)
                return Theme.alpha(button.tone, 0.16)
            return button.hovered || button.visualFocus ? Theme.alpha(button.tone, 0.08) : "transparent"
        }
        border.width: button.visualFocus ? Theme.focusRingWidth
                    : button.kind === AppButton.Outlined ? Theme.borderWidth : 0
        border.color: !button.visualFocus ? Theme.outline
                    : button.kind === AppButton.Filled ? Theme.focusRingOnFill : Theme.focusRing
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.kind === AppButton.Filled && (button.down || button.hovered)
            color: Theme.alpha(button.filledForeground, button.down ? 0.18 : 0.08)
        }
    }
}
