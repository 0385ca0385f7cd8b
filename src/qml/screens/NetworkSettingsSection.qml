import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The two network settings, DNS and IPv6, as one card. IPv6 is locked while a session runs
// or starts: the session keeps the value it started with.
SettingsCard {
    id: section
    objectName: "networkSettingsSection"

    readonly property bool locked: SettingsFormat.sessionActive(TunnelController.state)

    SettingTile {
        objectName: "dnsTile"
        Layout.fillWidth: true
        title: qsTrId("dns")
        subtitle: qsTrId("dnsDesc")
        helpBody: qsTrId("helpDnsBody")
        helpWhen: qsTrId("helpDnsWhen")
        trailingText: SettingsFormat.dnsShortName(TunnelSettings.dnsUpstream)
        onActivated: dnsSheet.open()
    }
    Divider {}
    SettingTile {
        objectName: "disableIpv6Tile"
        Layout.fillWidth: true
        title: qsTrId("disableIPv6")
        subtitle: section.locked ? qsTrId("disableIPv6LockedHint") : qsTrId("disableIPv6Desc")
        helpBody: qsTrId("helpDisableIpv6Body")
        helpWhen: qsTrId("helpDisableIpv6When")
        switchable: true
        switchedOn: TunnelSettings.disableIPv6
        enabled: !section.locked
        onSwitched: on => TunnelSettings.setDisableIPv6Async(on)
    }

    DnsPickerSheet {
        id: dnsSheet
        parent: section.Overlay.overlay
    }
}
