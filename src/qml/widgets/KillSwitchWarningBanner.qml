import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The kill-switch notices: "not armed" whenever the core refused to arm it, "traffic blocked"
// only while a system-wide session that reported it armed is down, with its explanation and
// the confirmed temporary disable.
Item {
    id: root

    // ConnectFormat.KillSwitchBanner
    property int kind: ConnectFormat.NoBanner
    property string killSwitchError
    signal disableRequested()

    visible: kind !== ConnectFormat.NoBanner
    implicitHeight: visible ? (kind === ConnectFormat.UnarmedBanner ? unarmed.implicitHeight
                                                                  : active.implicitHeight) : 0

    Banner {
        id: unarmed
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.kind === ConnectFormat.UnarmedBanner
        tone: Theme.error
        iconName: "gpp_maybe"
        title: qsTrId("killSwitchUnarmedTitle")
        body: qsTrId("killSwitchUnarmedBody")
        detail: root.killSwitchError
    }

    Banner {
        id: active
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.kind === ConnectFormat.ActiveBanner
        tone: Theme.amber
        iconName: "shield"
        body: qsTrId("killSwitchActiveBanner")
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("whatDoesItMean")
            tone: Theme.secondary
            onClicked: explain.open()
        }
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("killSwitchTemporaryDisable")
            tone: Theme.error
            onClicked: confirm.open()
        }
    }

    AppDialog {
        id: explain
        parent: Overlay.overlay
        title: qsTrId("killSwitchExplainTitle")
        body: qsTrId("killSwitchExplainBody")
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("cancel")
            onClicked: explain.close()
        }
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("killSwitchTemporaryDisable")
            tone: Theme.error
            onClicked: {
                explain.close()
                confirm.open()
            }
        }
    }

    AppDialog {
        id: confirm
        objectName: "killSwitchConfirm"
        parent: Overlay.overlay
        title: qsTrId("killSwitchTemporaryDisable")
        body: qsTrId("killSwitchTemporaryDisableConfirm")
        AppButton {
            kind: AppButton.TextOnly
            text: qsTrId("cancel")
            onClicked: confirm.close()
        }
        AppButton {
            text: qsTrId("killSwitchDisable")
            tone: Theme.error
            filledForeground: Theme.errorForeground
            onClicked: {
                confirm.close()
                root.disableRequested()
            }
        }
    }
}
