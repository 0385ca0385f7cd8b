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

    component Row_ : RowLayout {
        id: row
        property string label
        property string value
        property color valueColour: Theme.surfaceForeground
        Layout.fillWidth: true
        spacing: Theme.spaceS
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value
        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.preferredWidth: 104
            text: row.label
            color: Theme.surfaceVariantForeground
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize - 1
            elide: Text.ElideRight
        }
        Text {
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            text: row.value
            color: row.valueColour
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize - 1
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS + 2
        Row_ {
            label: qsTrId("cnExit")
            value: card.exitText
        }
        Row_ {
            visible: card.city.length > 0
            label: qsTrId("cnCity")
            value: card.city
        }
        Row_ {
            label: qsTrId("cnProtocol")
            value: card.protocol
        }
        Row_ {
            label: qsTrId("cnPing")
            value: card.pingLevel === ConnectFormat.PingPending ? "…"
                 : card.pingLevel === ConnectFormat.PingFailed ? "---"
                 : card.latencyMs + " " + qsTrId("rtMs")
            valueColour: card.pingLevel === ConnectFormat.PingGood ? Theme.green
                       : card.pingLevel === ConnectFormat.PingSlow ? Theme.amber
                       : card.pingLevel === ConnectFormat.PingFailed ? Theme.error
                       : Theme.surfaceVariantForeground
        }
        Row_ {
            visible: card.logsRow !== ConnectFormat.LogsHidden
            label: qsTrId("cnServerLogs")
            value: card.logsRow === ConnectFormat.LogsKept ? qsTrId("cnLogsOn") : qsTrId("cnLogsOff")
            valueColour: card.logsRow === ConnectFormat.LogsKept ? Theme.error : Theme.green
        }
    }
}
