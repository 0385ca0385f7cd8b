import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The full-window progress indicator while the holders load. A stored session whose keyring
// has not answered (it may be asking for a password) says so and offers a way on.
Rectangle {
    color: Theme.windowBackground

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceL, Theme.loginMaxWidth)
        spacing: Theme.spaceM

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: true
            Accessible.name: qsTrId("loading")
        }
        AppText {
            objectName: "keyringNotice"
            Layout.fillWidth: true
            visible: AccountSession.keyringWaiting
            text: qsTrId("keyringWaiting")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "keyringSignInAnyway"
            Layout.alignment: Qt.AlignHCenter
            visible: AccountSession.keyringWaiting
            text: qsTrId("keyringSignInAnyway")
            onClicked: AccountSession.continueWithoutStoredSession()
        }
        AppButton {
            objectName: "keyringRetry"
            Layout.alignment: Qt.AlignHCenter
            visible: AccountSession.keyringWaiting
            kind: AppButton.TextOnly
            text: qsTrId("retry")
            onClicked: AccountSession.retryStoredSession()
        }
    }
}
