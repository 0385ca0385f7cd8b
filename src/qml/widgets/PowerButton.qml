import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import Korvan

// The 132 px power button: a 3 px ring in the state colour, glowing while connected, a
// spinner while starting or stopping, a power icon otherwise. A screen reader hears what
// pressing it does.
AbstractButton {
    id: button

    property int tunnelState: TunnelState.Disconnected
    // Without a configuration the button opens the location picker.
    property bool hasConfig: true
    readonly property color tone: Theme.stateColour(tunnelState)
    readonly property bool working: ConnectFormat.powerBusy(tunnelState)
    readonly property string actionName: qsTrId(ConnectFormat.powerActionKey(tunnelState, hasConfig))

    implicitWidth: 132
    implicitHeight: 132
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: actionName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        // The glow: the state colour at 30 % spread 4 px past the ring, fading out over the
        // 34 px blur radius.
        Shape {
            id: glow
            readonly property real inner: button.width / 2 + 4
            readonly property real outer: inner + 34
            anchors.centerIn: parent
            width: 2 * outer
            height: 2 * outer
            visible: opacity > 0
            opacity: button.tunnelState === TunnelState.Connected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.themeAnimationMs } }
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: glow.outer; centerY: glow.outer
                    focalX: glow.outer; focalY: glow.outer
                    centerRadius: glow.outer
                    GradientStop { position: 0; color: Theme.alpha(button.tone, 0.30) }
                    GradientStop { position: glow.inner / glow.outer; color: Theme.alpha(button.tone, 0.30) }
                    GradientStop { position: (glow.inner + 12) / glow.outer; color: Theme.alpha(button.tone, 0.12) }
                    GradientStop { position: 1; color: Theme.alpha(button.tone, 0) }
                }
                PathAngleArc {
                    centerX: glow.outer; centerY: glow.outer
                    radiusX: glow.outer; radiusY: glow.outer
                    startAngle: 0; sweepAngle: 360
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.pressed ? Theme.alpha(button.tone, 0.16)
                 : button.hovered ? Theme.alpha(button.tone, 0.08) : Theme.card
            border.width: 3
            border.color: button.tone
            Behavior on border.color { ColorAnimation { duration: Theme.themeAnimationMs } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.focusRingOffset
            radius: width / 2
            color: "transparent"
            border.width: Theme.focusRingWidth
            border.color: Theme.focusRing
            visible: button.visualFocus
        }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            visible: !button.working
            name: "power_settings_new"
            size: 52
            color: button.tone
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: button.working
            running: visible
            width: 96
            height: 96
            Material.accent: button.tone
            Accessible.ignored: true
        }
    }
}
