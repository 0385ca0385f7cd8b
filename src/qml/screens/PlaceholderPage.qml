import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// A tab whose screen is not built yet: its title and nothing that pretends to work. The
// account tab carries the sign-out entry meanwhile.
Item {
    id: page

    property string title
    property string iconName
    property bool showSignOut: false

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceL

        AppText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceM
            text: page.title
            font.pixelSize: Theme.titleSize
            font.weight: Font.Bold
            font.letterSpacing: Theme.titleLetterSpacing
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Card {
            Layout.fillWidth: true
            visible: page.showSignOut
            padding: 0
            implicitHeight: signOutTile.implicitHeight
            Tile {
                id: signOutTile
                width: parent.width
                iconName: "logout"
                iconColor: Theme.error
                title: qsTrId("signOut")
                enabled: !KorvanApp.signingOut
                onClicked: confirm.open()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Icon {
                anchors.centerIn: parent
                name: page.iconName
                size: Theme.placeholderIconSize
                color: Theme.alpha(Theme.surfaceVariantForeground, Theme.placeholderIconOpacity)
            }
        }
    }

    AppDialog {
        id: confirm
        parent: Overlay.overlay
        title: qsTrId("signOutConfirmTitle")
        body: qsTrId("signOutConfirmBody")
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("cancel")
            onClicked: confirm.close()
        }
        AppButton {
            text: qsTrId("signOut")
            tone: Theme.error
            filledForeground: Theme.errorForeground
            onClicked: {
                confirm.close()
                KorvanApp.signOutAsync()
            }
        }
    }
}
