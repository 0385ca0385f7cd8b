import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The locations view's "Refresh pings": disabled with a small spinner while a run is under way.
AppButton {
    id: button

    property bool running: false
    // False while the button is out of sight: a spinner nobody sees still redraws the window
    // every frame, and in software rendering that takes the CPU the measurements need.
    property bool spinning: true

    kind: AppButton.Outlined
    enabled: !running
    text: running ? qsTrId("rtPinging") : qsTrId("rtRefreshPings")

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spaceS
            Icon {
                visible: !button.running
                name: "network_check"
                size: Theme.smallIconSize + 2
                color: Theme.readable(button.tone)
            }
            BusyIndicator {
                visible: button.running
                running: visible && button.spinning
                Layout.preferredWidth: Theme.smallIconSize + 2
                Layout.preferredHeight: Theme.smallIconSize + 2
                padding: 0
                Accessible.ignored: true
            }
            AppText {
                text: button.text
                font: button.font
                color: Theme.readable(button.tone)
                // A run under way is news, not a disabled control: it stays legible.
                opacity: button.enabled || button.running ? 1 : 0.5
                elide: Text.ElideRight
            }
        }
    }
}
