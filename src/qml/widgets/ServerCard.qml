import QtQuick
import QtQuick.Layouts
import Korvan

// Where the traffic leaves: exit, city, protocol, ping and the server's log policy.
Card {
    id: card

    property string exitText
    property string city
    property string protocol
    // ConnectFormat.PingLevel and the latency behind it.
    property int pingLevel: ConnectFormat.PingPending
    property int latencyMs: -1
    // ConnectFormat.LogsRow
    property int logsRow: ConnectFormat.LogsHidden

    implicitWidth: Theme.serverCardMaxWidth
    padding: Theme.spaceL

    component Label_ : AppText {
        property bool shown: true
        visible: shown
        // 104 px, or wider when a language's label needs it.
        Layout.minimumWidth: 104
        color: Theme.surfaceVariantForeground
        font.pixelSize: Theme.bodySize - 1
    }
    component Value_ : AppText {
        property bool shown: true
        property string label
        visible: shown
        Layout.fillWidth: true
        font.pixelSize: Theme.bodySize - 1
        font.weight: Font.Medium
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + text
    }

    readonly property string pingText: pingLevel === ConnectFormat.PingPending ? "…"
                                     : pingLevel === ConnectFormat.PingFailed ? "---"
                                     : latencyMs + " " + qsTrId("rtMs")
    readonly property color pingColour: pingLevel === ConnectFormat.PingGood ? Theme.greenText
                                      : pingLevel === ConnectFormat.PingSlow ? Theme.amberText
                                      : pingLevel === ConnectFormat.PingFailed ? Theme.errorText
                                      : Theme.surfaceVariantForeground

    GridLayout {
        width: parent.width
        columns: 2
        columnSpacing: Theme.spaceS
        rowSpacing: Theme.spaceS + 2

        Label_ { text: qsTrId("cnExit") }
        Value_ { label: qsTrId("cnExit"); text: card.exitText }
        Label_ { text: qsTrId("cnCity"); shown: card.city.length > 0 }
        Value_ { label: qsTrId("cnCity"); text: card.city; shown: card.city.length > 0 }
        Label_ { text: qsTrId("cnProtocol") }
        Value_ { label: qsTrId("cnProtocol"); text: card.protocol }
        Label_ { text: qsTrId("cnPing") }
        Value_ { label: qsTrId("cnPing"); text: card.pingText; color: card.pingColour }
        Label_ {
            text: qsTrId("cnServerLogs")
            shown: card.logsRow !== ConnectFormat.LogsHidden
        }
        Value_ {
            label: qsTrId("cnServerLogs")
            shown: card.logsRow !== ConnectFormat.LogsHidden
            text: card.logsRow === ConnectFormat.LogsKept ? qsTrId("cnLogsOn") : qsTrId("cnLogsOff")
            color: card.logsRow === ConnectFormat.LogsKept ? Theme.errorText : Theme.greenText
        }
    }
}
