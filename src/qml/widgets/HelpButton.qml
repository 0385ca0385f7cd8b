import QtQuick
import QtQuick.Controls
import Korvan

// The small question mark beside a setting's title; it opens the setting's help sheet.
IconButton {
    id: help

    property string title
    property string body
    property string whenText

    implicitWidth: Theme.helpButtonSize
    implicitHeight: Theme.helpButtonSize
    iconName: "help_outline"
    iconSize: Theme.helpIconSize
    iconColor: Theme.surfaceVariantForeground
    toolTip: title
    // Named for what it does: the setting's own control carries the setting's name.
    Accessible.name: qsTrId("helpButtonName").arg(title)
    onClicked: sheet.open()

    HelpSheet {
        id: sheet
        parent: help.Overlay.overlay
        title: help.title
        body: help.body
        whenText: help.whenText
    }
}
