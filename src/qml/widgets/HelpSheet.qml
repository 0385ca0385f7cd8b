import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A setting's explanation: what it does, then when to turn it on.
BottomSheet {
    id: sheet
    objectName: "helpSheet"

    property string body
    property string whenText

    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        spacing: Theme.spaceS
        AppText {
            Layout.fillWidth: true
            text: sheet.body
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            visible: sheet.whenText.length > 0
            text: qsTrId("helpWhenToEnable")
            color: Theme.primaryText
            font.weight: Font.DemiBold
        }
        AppText {
            Layout.fillWidth: true
            visible: sheet.whenText.length > 0
            text: sheet.whenText
            wrapMode: Text.Wrap
        }
        AppButton {
            Layout.alignment: Qt.AlignRight
            kind: AppButton.TextOnly
            text: qsTrId("close")
            onClicked: sheet.close()
        }
    }
}
