pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The DNS upstream: four presets and a custom address. An entry the setter refuses keeps the
// sheet open with the field marked; a blank one closes it with nothing changed.
BottomSheet {
    id: sheet
    objectName: "dnsPickerSheet"

    // The refusal shown under the field; the hint itself when the entry is not an address.
    property string entryError
    readonly property var labels: [qsTrId("dnsCloudflare"), qsTrId("dnsGoogle"),
                                   qsTrId("dnsQuad9"), qsTrId("dnsAdguard")]

    title: qsTrId("dns")
    onAboutToShow: {
        entry.text = ""
        entryError = ""
    }

    function choose(value) {
        TunnelSettings.setDnsUpstreamAsync(value).then(result => {
            if (result.ok)
                sheet.close()
            else
                sheet.showFailure(result.error)
        })
    }
    function submit() {
        const typed = entry.text
        TunnelSettings.setDnsUpstreamAsync(typed).then(result => {
            if (result.ok)
                sheet.close()
            else
                sheet.showFailure(result.error)
        })
    }
    function showFailure(error) {
        entryError = error === "invalid_dns_upstream" ? qsTrId("dnsCustomHint") : error
        entry.forceFocus()
    }

    Repeater {
        model: SettingsFormat.dnsPresets
        delegate: RadioRow {
            required property string modelData
            required property int index
            Layout.fillWidth: true
            label: sheet.labels[index]
            selected: TunnelSettings.dnsUpstream === modelData
            onChosen: sheet.choose(modelData)
        }
    }
    Divider { Layout.topMargin: Theme.spaceS }
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        Layout.topMargin: Theme.spaceM
        Layout.bottomMargin: Theme.spaceS
        spacing: Theme.spaceS
        AppTextField {
            id: entry
            objectName: "dnsCustomField"
            Layout.fillWidth: true
            label: qsTrId("dnsCustom")
            // Digits first, but IPv6 needs ":", "[", "]" and hex letters too.
            inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            errorText: sheet.entryError
            onTextChanged: sheet.entryError = ""
            onAccepted: sheet.submit()
        }
        IconButton {
            objectName: "dnsCustomConfirm"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Theme.spaceS
            iconName: "check"
            iconColor: Theme.primary
            toolTip: qsTrId("dnsCustom")
            onClicked: sheet.submit()
        }
    }
    AppText {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        Layout.bottomMargin: Theme.spaceM
        visible: sheet.entryError.length === 0
        text: qsTrId("dnsCustomHint")
        color: Theme.surfaceVariantForeground
        font.pixelSize: Theme.labelSize
        wrapMode: Text.Wrap
    }
}
