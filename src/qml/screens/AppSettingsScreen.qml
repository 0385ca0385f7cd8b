pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The Settings tab: every user setting of the tunnel, appearance, and the build's details. The
// log viewer opens over it.
Item {
    id: screen
    objectName: "appSettingsScreen"

    readonly property bool sessionActive: SettingsFormat.sessionActive(TunnelController.state)
    property bool autostartPending: false

    // A change the running session does not take says when it does.
    function appliesOnConnect(title) {
        if (screen.sessionActive)
            SnackBars.show(qsTrId("rtAppliesOnConnect").arg(title), Theme.appliesOnConnectMs)
    }
    function reportFailure(result) {
        if (!result.ok)
            SnackBars.show(result.error, 0)
    }
    function setAutostart(on) {
        screen.autostartPending = true
        TunnelSettings.setAutostartAsync(on).then(result => {
            screen.autostartPending = false
            screen.reportFailure(result)
        })
    }
    function openLogs() { stack.push(logPage) }
    function openLicenses() { stack.push(licensesPage) }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: settingsPage
    }

    Component {
        id: logPage
        LogScreen { onBack: stack.pop() }
    }

    Component {
        id: licensesPage
        LicensesPage { onBack: stack.pop() }
    }

    Component {
        id: settingsPage
        Flickable {
            id: flick
            objectName: "settingsList"
            contentHeight: list.implicitHeight + 2 * Theme.spaceL
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: list
                x: Theme.spaceL
                y: Theme.spaceL
                width: flick.width - 2 * Theme.spaceL
                spacing: 0

                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceS
                    text: qsTrId("settings")
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.Bold
                    font.letterSpacing: Theme.titleLetterSpacing
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("connection") }
                SettingsCard {
                    Layout.fillWidth: true
                    SettingTile {
                        id: vpnModeTile
                        objectName: "vpnModeTile"
                        Layout.fillWidth: true
                        title: qsTrId("vpnMode")
                        subtitle: qsTrId("vpnModeDesc")
                        helpBody: qsTrId("helpVpnModeBody")
                        helpWhen: qsTrId("helpVpnModeWhen")
                        switchable: true
                        switchedOn: TunnelSettings.desktopVpnEnabled
                        onSwitched: on => {
                            TunnelSettings.desktopVpnEnabled = on
                            screen.appliesOnConnect(vpnModeTile.title)
                        }
                    }
                    Divider {}
                    SettingTile {
                        objectName: "autoConnectTile"
                        Layout.fillWidth: true
                        title: qsTrId("autoConnect")
                        subtitle: qsTrId("autoConnectDesc")
                        helpBody: qsTrId("helpAutoConnectBody")
                        helpWhen: qsTrId("helpAutoConnectWhen")
                        switchable: true
                        switchedOn: TunnelSettings.autoConnect
                        onSwitched: on => TunnelSettings.setAutoConnectAsync(on)
                    }
                    Divider {}
                    SettingTile {
                        objectName: "autostartTile"
                        Layout.fillWidth: true
                        title: qsTrId("autostart")
                        subtitle: qsTrId("autostartDesc")
                        helpBody: qsTrId("helpAutostartBody")
                        helpWhen: qsTrId("helpAutostartWhen")
                        switchable: true
                        switchedOn: TunnelSettings.autostart
                        enabled: !screen.autostartPending
                        onSwitched: on => screen.setAutostart(on)
                    }
                }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("security") }
                SettingsCard {
                    Layout.fillWidth: true
                    SettingTile {
                        objectName: "killSwitchTile"
                        Layout.fillWidth: true
                        title: qsTrId("killSwitch")
                        subtitle: qsTrId("killSwitchDesc")
                        helpBody: qsTrId("helpKillSwitchBody")
                        helpWhen: qsTrId("helpKillSwitchWhen")
                        switchable: true
                        switchedOn: TunnelSettings.killSwitch
                        onSwitched: on => TunnelSettings.setKillSwitchAsync(on).then(result => screen.reportFailure(result))
                    }
                    Divider {}
                    SettingTile {
                        id: systemKillSwitchTile
                        objectName: "systemKillSwitchTile"
                        Layout.fillWidth: true
                        title: qsTrId("systemKillSwitch")
                        subtitle: qsTrId("systemKillSwitchDesc")
                        helpBody: qsTrId("helpSystemKillSwitchBody")
                        helpWhen: qsTrId("helpSystemKillSwitchWhen")
                        switchable: true
                        switchedOn: TunnelSettings.systemKillSwitch
                        onSwitched: on => {
                            TunnelSettings.setSystemKillSwitchAsync(on)
                            screen.appliesOnConnect(systemKillSwitchTile.title)
                        }
                    }
                }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("network") }
                NetworkSettingsSection { Layout.fillWidth: true }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("appearance") }
                SettingsCard {
                    Layout.fillWidth: true
                    SettingTile {
                        objectName: "themeTile"
                        Layout.fillWidth: true
                        title: qsTrId("theme")
                        trailingText: ThemeProvider.mode === ThemeProvider.Light ? qsTrId("themeLight")
                                    : ThemeProvider.mode === ThemeProvider.Dark ? qsTrId("themeDark")
                                    : qsTrId("themeAuto")
                        onActivated: themeSheet.open()
                    }
                    Divider {}
                    SettingTile {
                        objectName: "languageTile"
                        Layout.fillWidth: true
                        title: qsTrId("language")
                        // Following the system is said in the language in force.
                        trailingText: LocaleProvider.locale.length > 0
                                      ? LocaleProvider.currentDisplayName : qsTrId("languageSystem")
                        onActivated: languageSheet.open()
                    }
                }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("advanced") }
                SettingsCard {
                    Layout.fillWidth: true
                    SettingTile {
                        objectName: "fingerprintTile"
                        Layout.fillWidth: true
                        title: qsTrId("fingerprintOverride")
                        subtitle: TunnelSettings.tlsFingerprintOverride.length > 0
                                  ? TunnelSettings.tlsFingerprintOverride
                                  : qsTrId("fingerprintOverrideAuto")
                        helpBody: qsTrId("helpTlsFingerprintBody")
                        helpWhen: qsTrId("helpTlsFingerprintWhen")
                        onActivated: fingerprintSheet.open()
                    }
                }

                SectionHeader { Layout.fillWidth: true; text: qsTrId("about") }
                SettingsCard {
                    Layout.fillWidth: true
                    SettingTile {
                        objectName: "versionTile"
                        Layout.fillWidth: true
                        title: qsTrId("version")
                        trailingText: SettingsFormat.shortVersion
                        chevron: false
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: false
                    }
                    Divider {}
                    SettingTile {
                        objectName: "logsTile"
                        Layout.fillWidth: true
                        title: qsTrId("logs")
                        subtitle: qsTrId("logsDesc")
                        onActivated: screen.openLogs()
                    }
                    Divider {}
                    SettingTile {
                        objectName: "licensesTile"
                        Layout.fillWidth: true
                        title: qsTrId("licenses")
                        onActivated: screen.openLicenses()
                    }
                }
            }
        }
    }

    ThemePickerSheet { id: themeSheet; parent: screen.Overlay.overlay }
    LanguagePickerSheet { id: languageSheet; parent: screen.Overlay.overlay }
    FingerprintSheet {
        id: fingerprintSheet
        parent: screen.Overlay.overlay
        onChanged: screen.appliesOnConnect(qsTrId("fingerprintOverride"))
    }
}
