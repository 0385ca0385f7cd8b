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

    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(list.implicitHeight, Theme.sheetListMaxHeight)
        contentHeight: list.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: list
            width: parent.width
            spacing: 0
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
    }
}
