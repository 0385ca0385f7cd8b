import QtQuick
import QtQuick.Layouts
import Korvan

// A setting's title followed by its help button.
RowLayout {
    id: helpful

    property string title
    property string body
    property string whenText
    property alias font: label.font
    readonly property alias helpButton: button

    spacing: Theme.spaceXs

    AppText {
        id: label
        // As wide as the title needs, wrapping only when the row is narrower.
        Layout.preferredWidth: Math.min(implicitWidth, helpful.width
                                        - (button.visible ? button.implicitWidth + helpful.spacing : 0))
        text: helpful.title
        font.weight: Font.Medium
        wrapMode: Text.Wrap
    }
    HelpButton {
        id: button
        objectName: "helpButton"
        visible: helpful.body.length > 0
        title: helpful.title
        body: helpful.body
        whenText: helpful.whenText
    }
    Item { Layout.fillWidth: true }
}
