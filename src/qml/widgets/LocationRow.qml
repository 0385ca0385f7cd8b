pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// One row of the locations list, by kind: the favourites heading, a country card or a server
// row under its country. Every value comes from the model's roles; the row only draws them.
ItemDelegate {
    id: row

    required property int index
    required property int kind
    required property string code
    required property string title
    required property string subtitle
    required property string city
    required property string name
    required property string label
    required property int scoreLevel
    required property bool hasPing
    required property int ping
    required property int pingLevel
    required property bool chosen
    required property bool marked
    required property bool expandable
    required property bool expanded
    required property bool favorite
    required property string favoriteKey
    required property var selection
    property bool current: false

    signal chosenByUser(var selection, string label)
    signal expandToggled(string code)
    signal favoriteToggled(string key, bool on)

    readonly property bool isHeading: kind === LocationsModel.FavoritesSection
    readonly property bool isServer: kind === LocationsModel.Server || standalone
    // A starred server on a row of its own: its country's flag, not indented under a card.
    readonly property bool standalone: kind === LocationsModel.FavoriteServer
    // A server's second line: its city, and a jurisdiction other than the country's.
    readonly property string place: standalone ? name + " · " + city : city
    readonly property string detail: subtitle.length > 0
                                     ? place + " · " + qsTrId("rtLaw") + " " + subtitle : place

    width: ListView.view ? ListView.view.width : implicitWidth
    leftPadding: isServer && !standalone ? Theme.serverRowIndent : 0
    rightPadding: 0
    topPadding: isHeading ? Theme.spaceS : 0
    bottomPadding: isServer && !standalone ? 2 : Theme.spaceS
    focusPolicy: Qt.NoFocus
    enabled: !isHeading
    Accessible.role: isHeading ? Accessible.Heading : Accessible.Button
    Accessible.name: isHeading ? qsTrId("rtFavorites") : title
    Accessible.description: isServer ? detail : subtitle
    Accessible.checkable: !isHeading
    Accessible.checked: chosen
    onClicked: chosenByUser(selection, label)

    background: Rectangle {
        x: row.leftPadding
        y: row.topPadding
        width: row.width - row.leftPadding
        height: row.height - row.topPadding - row.bottomPadding
        visible: !row.isHeading
        readonly property bool underCard: row.isServer && !row.standalone
        radius: underCard ? Theme.buttonRadius : Theme.cardRadius
        color: row.marked ? Theme.chosenFill
             : row.down || row.hovered ? Theme.alpha(Theme.surfaceForeground, 0.05)
             : underCard ? "transparent" : Theme.card
        border.width: row.current ? Theme.focusRingWidth
                    : row.marked ? Theme.chosenBorderWidth
                    : underCard ? 0 : Theme.borderWidth
        border.color: row.current ? Theme.focusRing
                    : row.marked ? Theme.green : Theme.outlineVariant
    }

    contentItem: Item {
        implicitHeight: row.isHeading ? heading.implicitHeight : line.implicitHeight + 2 * Theme.spaceM
        AppText {
            id: heading
            visible: row.isHeading
            width: parent.width
            text: qsTrId("rtFavorites")
            color: Theme.surfaceVariantForeground
            font.pixelSize: Theme.labelSize
            font.weight: Font.DemiBold
        }
        RowLayout {
            id: line
            visible: !row.isHeading
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceM

            Image {
                visible: !row.isServer || row.standalone
                source: row.isHeading || (row.isServer && !row.standalone) ? ""
                        : "image://flags/" + row.code
                sourceSize.width: Theme.listFlagWidth
                sourceSize.height: Theme.listFlagHeight
                Layout.preferredWidth: Theme.listFlagWidth
                Layout.preferredHeight: Theme.listFlagHeight
                asynchronous: true
            }
            Rectangle {
                visible: row.isServer && !row.standalone
                Layout.preferredWidth: Theme.scoreDotSize
                Layout.preferredHeight: Theme.scoreDotSize
                radius: width / 2
                color: Theme.levelColour(row.scoreLevel)
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: Theme.spaceXxl
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS
                    // Its own width until the row runs short; then it gives way with an ellipsis.
                    // Rounded up: the layout places items on whole pixels, and a text a
                    // fraction too narrow loses its last letters.
                    AppText {
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.minimumWidth: Theme.spaceXxl
                        // A host name is left-to-right text, also inside a right-to-left line:
                        // isolated, so its ellipsis stays at its end.
                        text: row.isServer ? "\u2066" + row.title + "\u2069" : row.title
                        font.weight: row.isServer ? Font.Medium : Font.Bold
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText {
                        visible: !row.isServer
                        text: row.subtitle
                        color: Theme.surfaceVariantForeground
                        font.pixelSize: Theme.captionSize
                    }
                    Item { visible: !row.isServer; Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS
                    Rectangle {
                        visible: !row.isServer
                        Layout.preferredWidth: Theme.scoreDotSize
                        Layout.preferredHeight: Theme.scoreDotSize
                        radius: width / 2
                        color: Theme.levelColour(row.scoreLevel)
                    }
                    AppText {
                        visible: row.isServer
                        Layout.fillWidth: true
                        text: row.detail
                        color: Theme.surfaceVariantForeground
                        font.pixelSize: Theme.labelSize
                        elide: Text.ElideRight
                    }
                    PingChip {
                        visible: row.hasPing && !row.isServer
                        ms: row.ping
                        level: row.pingLevel
                    }
                    Item { visible: !row.isServer; Layout.fillWidth: true }
                }
            }
            PingChip {
                visible: row.hasPing && row.isServer
                ms: row.ping
                level: row.pingLevel
            }
            Icon {
                visible: row.chosen
                name: "check_circle"
                color: Theme.green
            }
            IconButton {
                focusPolicy: Qt.NoFocus
                iconName: row.favorite ? "star" : "star_border"
                iconColor: row.favorite ? Theme.amber : Theme.surfaceVariantForeground
                toolTip: row.favorite ? qsTrId("rtRemoveFavorite") : qsTrId("rtAddFavorite")
                onClicked: row.favoriteToggled(row.favoriteKey, !row.favorite)
            }
            IconButton {
                visible: !row.isServer && row.expandable
                focusPolicy: Qt.NoFocus
                iconName: row.expanded ? "expand_less" : "expand_more"
                toolTip: row.expanded ? qsTrId("rtHideServers") : qsTrId("rtShowServers")
                onClicked: row.expandToggled(row.code)
            }
            // Where a country has no arrow, its star stays in line with the others'.
            Item {
                visible: row.isServer || !row.expandable
                Layout.preferredWidth: row.isServer ? Theme.spaceS : Theme.iconButtonSize
            }
        }
    }
}
