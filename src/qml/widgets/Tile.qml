import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A row of a list: leading icon, title, optional subtitle, trailing text or chevron.
ItemDelegate {
    id: tile

    property string iconName
    property string title
    property string subtitle
    property string trailingText
    property bool chevron: false
    property color iconColor: Theme.surfaceVariantForeground

    implicitHeight: Math.max(56, row.implicitHeight + 2 * Theme.spaceM)
    padding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        color: tile.down ? Theme.alpha(Theme.surfaceForeground, 0.08)
             : tile.hovered || tile.visualFocus ? Theme.alpha(Theme.surfaceForeground, 0.04)
             : "transparent"
        border.width: tile.visualFocus ? Theme.focusRingWidth : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        id: row
        spacing: Theme.spaceL
        Icon {
            visible: tile.iconName.length > 0
            name: tile.iconName
            color: tile.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            AppText {
                Layout.fillWidth: true
                text: tile.title
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                color: Theme.surfaceVariantForeground
                font.pixelSize: Theme.labelSize
                wrapMode: Text.Wrap
            }
        }
        AppText {
            visible: tile.trailingText.length > 0
            text: tile.trailingText
            color: Theme.surfaceVariantForeground
        }
        Icon {
            visible: tile.chevron
            name: "chevron_right"
            mirrorInRtl: true
            color: Theme.surfaceVariantForeground
        }
    }
}
