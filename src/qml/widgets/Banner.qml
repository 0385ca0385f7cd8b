import QtQuick
import QtQuick.Layouts
import Korvan

// A tinted notice: its tone at 12 % behind, 40 % as the border, an icon, a title, a text and an
// optional row of actions.
Rectangle {
    id: banner

    property color tone: Theme.secondary
    property string iconName: "info"
    property string title
    property string body
    property string detail
    default property alias actions: actionRow.data

    radius: Theme.cardRadius
    color: Theme.alpha(tone, 0.12)
    border.width: Theme.borderWidth
    border.color: Theme.alpha(tone, 0.40)
    implicitHeight: layout.implicitHeight + 2 * Theme.spaceM
    height: implicitHeight
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title.length > 0 ? title + ". " + body : body

    RowLayout {
        id: layout
        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceM
        spacing: Theme.spaceM
        Icon {
            Layout.alignment: Qt.AlignTop
            name: banner.iconName
            color: banner.tone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                visible: banner.title.length > 0
                text: banner.title
                color: banner.tone
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                visible: banner.body.length > 0
                text: banner.body
                color: Theme.surfaceForeground
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelSize + 1
                lineHeight: 1.2
                wrapMode: Text.Wrap
            }
            Text {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                visible: banner.detail.length > 0
                text: banner.detail
                color: Theme.surfaceVariantForeground
                font.family: Theme.monoFamily
                font.pixelSize: Theme.labelSize
                wrapMode: Text.WrapAnywhere
            }
            RowLayout {
                id: actionRow
                visible: children.length > 0
                spacing: Theme.spaceS
            }
        }
    }
}
