pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The TLS fingerprint override: automatic (the server pool's) or one browser's.
BottomSheet {
    id: sheet
    objectName: "fingerprintSheet"

    title: qsTrId("fingerprintOverrideTitle")

    signal changed()

    Repeater {
        model: SettingsFormat.fingerprints
        delegate: RadioRow {
            required property string modelData
            Layout.fillWidth: true
            label: modelData.length > 0 ? modelData : qsTrId("fingerprintOverrideAuto")
            selected: TunnelSettings.tlsFingerprintOverride === modelData
            onChosen: {
                TunnelSettings.setTlsFingerprintOverrideAsync(modelData).then(() => {
                    sheet.changed()
                    sheet.close()
                })
            }
        }
    }
}
