import QtQuick
import QtQuick.Layouts
import Korvan

// The connection's progress or failure over the tabs other than the connect screen; hidden
// (zero height) while disconnected or connected. Tapping it goes back to the connect screen.
Rectangle {
    id: bar

    property bool shown: true
    readonly property int tunnelState: TunnelController.state
    readonly property string lastError: TunnelController.lastError
    readonly property bool active: shown && ConnectFormat.barShown(tunnelState)
    readonly property int action: ConnectFormat.barAction(tunnelState)
    readonly property color tone: Theme.stateColour(tunnelState)
    signal tapped()

    function errorLabel() {
        const port = ConnectFormat.takenListenPort(lastError)
        if (port > 0)
            return qsTrId("cnListenPortTaken").arg(port)
        const key = ConnectFormat.barErrorKey(lastError)
        // The core's own text is English: the detail of a line in the user's language.
        return key.length > 0 ? qsTrId(key) : qsTrId("cnError") + " · " + lastError
    }
    readonly property string label: {
        if (tunnelState === TunnelState.Connecting) {
            const host = ServerList.hasActiveConfig && ServerList.activeConfig
                         ? ConnectFormat.hostOf(ServerList.activeConfig.server) : ""
            return host.length > 0 ? qsTrId("connecting") + " · " + host : qsTrId("connecting")
        }
        if (tunnelState === TunnelState.Disconnecting)
            return qsTrId("disconnecting")
        return errorLabel()
    }

    visible: active
    implicitHeight: active ? 48 : 0
    color: tunnelState === TunnelState.Error ? Theme.errorContainer : Theme.alpha(Theme.amber, 0.12)
    border.width: activeFocus ? Theme.focusRingWidth : 0
    border.color: Theme.focusRing
    Behavior on color { ColorAnimation { duration: Theme.themeAnimationMs } }
    // Opaque under the tint, so the page below does not show through.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: Theme.windowBackground
    }
    Accessible.role: Accessible.Button
    Accessible.name: label
    activeFocusOnTab: active
    Keys.onReturnPressed: bar.tapped()
    Keys.onEnterPressed: bar.tapped()

    TapHandler { onTapped: bar.tapped() }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceS
        spacing: Theme.spaceM
        Rectangle {
            width: 8
            height: 8
            radius: 4
            color: bar.tone
        }
        AppText {
            Layout.fillWidth: true
            text: bar.label
            font.pixelSize: Theme.bodySize - 1
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppButton {
            visible: bar.action !== ConnectFormat.NoBarAction
            kind: AppButton.TextOnly
            tone: bar.action === ConnectFormat.RetryAction ? Theme.error : Theme.secondary
            text: bar.action === ConnectFormat.RetryAction ? qsTrId("retry") : qsTrId("cancel")
            onClicked: bar.action === ConnectFormat.RetryAction ? TunnelController.connectAsync()
                                                                : TunnelController.disconnectAsync()
        }
    }
}
