import QtQuick
import QtQuick.Layouts
import Korvan

// Uptime and traffic of the running session.
ColumnLayout {
    id: figures

    property string uptime: "--:--:--"
    property string traffic

    spacing: Theme.spaceS

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Theme.spaceS
        Accessible.role: Accessible.StaticText
        Accessible.name: figures.uptime
        Icon {
            name: "schedule"
            size: 18
            color: Theme.surfaceVariantForeground
        }
        AppText {
            text: figures.uptime
            font.pixelSize: Theme.subtitleSize + 2
            font.weight: Font.DemiBold
            // Digits read left to right in every language.
            LayoutMirroring.enabled: false
        }
    }
    AppText {
        Layout.alignment: Qt.AlignHCenter
        text: figures.traffic
        color: Theme.surfaceVariantForeground
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
