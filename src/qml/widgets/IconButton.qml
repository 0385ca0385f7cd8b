import QtQuick
import QtQuick.Controls
import Korvan

// A square icon-only button; its tooltip is also its accessible name.
AbstractButton {
    id: button

    property string iconName
    property string toolTip
    property color iconColor: Theme.surfaceForeground
    property real iconSize: Theme.iconSize

    implicitWidth: Theme.iconButtonSize
    implicitHeight: Theme.iconButtonSize
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: toolTip
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    ToolTip.visible: hovered && toolTip.length > 0
    ToolTip.text: toolTip
    ToolTip.delay: 600

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Theme.alpha(Theme.surfaceForeground, 0.12)
             : button.hovered || button.visualFocus ? Theme.alpha(Theme.surfaceForeground, 0.06)
             : "transparent"
        border.width: button.visualFocus ? Theme.focusRingWidth : 0
        border.color: Theme.focusRing
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
            opacity: button.enabled ? 1 : 0.4
        }
    }
}
