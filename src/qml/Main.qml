import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvan

// The application frame: theme, language and title, and the gate's outcome as its content.
ApplicationWindow {
    id: window

    title: "Korvan"
    width: 1100
    height: 760
    minimumWidth: Theme.windowMinimumWidth
    minimumHeight: Theme.windowMinimumHeight
    visible: true
    color: Theme.windowBackground

    // Farsi lays the whole window out right to left.
    LayoutMirroring.enabled: Localization.rightToLeft
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.windowBackground
    Material.foreground: Theme.surfaceForeground
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize

    // The user's language choice puts its catalogue in force; none follows the system.
    Connections {
        target: LocaleProvider
        function onChanged() { Localization.useLanguage(LocaleProvider.locale) }
    }
    Component.onCompleted: {
        Localization.useLanguage(LocaleProvider.locale)
        // Once per run, whichever screen the gate shows first.
        if (KorvanApp.settingsRestored) {
            SnackBars.show(qsTrId("settingsRestoredNotice"), Theme.settingsRestoredMs)
            KorvanApp.acknowledgeSettingsRestored()
        }
    }

    Loader {
        id: content
        objectName: "gateContent"
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (AuthGate.outcome) {
            case AuthGate.SignIn: return login
            case AuthGate.Locked: return locked
            case AuthGate.Main: return main
            default: return loading
            }
        }
    }

    Component { id: loading; LoadingScreen {} }
    Component { id: login; LoginScreen {} }
    Component { id: main; MainScreen {} }
    // The PIN lock screen arrives with the lock holder.
    Component { id: locked; PlaceholderPage { iconName: "lock" } }

    SnackBarHost {}
}
