import QtQuick
import Korvan

// A tinted notice: its tone at 12 % behind, 40 % as the border, an icon, a title, a text, an
// optional monospaced detail below the text and an optional row of actions. It is as tall as
// its texts need at its width.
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
    implicitHeight: Math.max(icon.height, texts.height) + 2 * Theme.spaceM
    height: implicitHeight
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title.length > 0 ? title + ". " + body : body
    Accessible.description: detail

    Icon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceM
        y: Theme.spaceM
        name: banner.iconName
        color: banner.tone
    }
    // A plain column rather than a layout: each text's height follows from the width it is
    // given, so the banner's height is known in one pass and nothing overlaps.
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: Theme.spaceM
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceM
        y: Theme.spaceM
        spacing: Theme.spaceXs
        AppText {
            objectName: "bannerTitle"
            width: parent.width
            visible: banner.title.length > 0
            text: banner.title
            color: Theme.readable(banner.tone)
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "bannerBody"
            width: parent.width
            visible: banner.body.length > 0
            text: banner.body
            font.pixelSize: Theme.labelSize + 1
            lineHeight: 1.2
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "bannerDetail"
            width: parent.width
            visible: banner.detail.length > 0
            text: banner.detail
            textFormat: Text.PlainText
            color: Theme.surfaceVariantForeground
            font.family: Theme.monoFamily
            font.pixelSize: Theme.labelSize
            wrapMode: Text.WrapAnywhere
        }
        Flow {
            id: actionRow
            width: parent.width
            visible: children.length > 0
            spacing: Theme.spaceS
        }
    }
}
