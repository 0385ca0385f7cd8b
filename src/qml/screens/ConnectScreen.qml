import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvan

// The first tab: the power button with the connection status, where the traffic leaves, the
// session's uptime and traffic, and chips to change the location and to invite a friend.
Item {
    id: screen

    property bool wide: false
    signal chooseLocation()
    signal invite()

    // What the screen shows, read from the holders in one place.
    readonly property int tunnelState: TunnelController.state
    readonly property bool connected: tunnelState === TunnelState.Connected
    readonly property bool hasConfig: ServerList.hasActiveConfig
    readonly property var config: ServerList.activeConfig
    readonly property string server: hasConfig && config ? config.server : ""
    readonly property var stats: TunnelStatistics.stats
    readonly property bool hasStats: TunnelStatistics.hasStats
    readonly property var location: Locations.countries, server.length > 0
                                    ? Locations.lookupPathByHost(server) : ({})
    readonly property string countryCode: location.country ? (location.country.code || "") : ""
    readonly property string cityName: location.city ? (location.city.name || "") : ""
    readonly property bool matched: location.server !== undefined
    readonly property var latency: ServerList.latencies[ServerList.activeIndex]
    // The location chip: the user's choice by its country's name (the city once the tunnel
    // runs there), or "Auto" with where it led.
    readonly property var chosenSelection: Locations.selection
    readonly property string chosenCountry: chosenSelection.country || ""
    function place(code, city) {
        const name = Localization.texts.countryDisplayName(code)
        return city.length > 0 ? name + " · " + city : name
    }
    readonly property string locationLabel: {
        if (!hasConfig)
            return qsTrId("cnChooseLocation")
        const here = countryCode.toUpperCase() === chosenCountry.toUpperCase()
        if (chosenCountry.length > 0)
            return place(chosenCountry, here ? cityName : "")
        const sni = config ? (config.sni || "") : ""
        const where = countryCode.length > 0 ? place(countryCode, cityName) : sni
        return where.length > 0 ? qsTrId("rtAuto") + " · " + where : qsTrId("rtAuto")
    }
    // Traffic is really blocked only by a system-wide session that reported the kill switch
    // armed; statistics exist only while such a session is tracked.
    readonly property bool blockingReported: TunnelStatistics.trafficBlocked
    // A failure the client can explain names its cause; any other is "Could not connect" with
    // the core's text below it.
    readonly property int takenPort: ConnectFormat.takenListenPort(TunnelController.lastError)
    readonly property string errorTitle: takenPort > 0 ? qsTrId("cnListenPortTaken").arg(takenPort)
                                                       : qsTrId("cnError")
    property date now: new Date()

    // The server card's country, city and log policy come from the locations list.
    Component.onCompleted: {
        if (AccountSession.signedIn && !Locations.hasCountries)
            Locations.ensureAsync(false)
    }

    Timer {
        // The uptime ticker exists only while connected.
        running: screen.connected
        interval: 1000
        repeat: true
        triggeredOnStart: true
        onTriggered: screen.now = new Date()
    }

    function copyError() {
        Clipboard.copy(TunnelController.lastError)
        SnackBars.show(qsTrId("copied"), 0)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        anchors.topMargin: Theme.spaceM
        spacing: Theme.spaceM

        // Header: the logo and brand name in the narrow layout, the actions on the right in
        // both; the banners start below it.
        RowLayout {
            objectName: "connectHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.iconButtonSize
            spacing: Theme.spaceM
            LogoMark {
                visible: !screen.wide
                Layout.preferredWidth: Theme.logoMarkMedium
                Layout.preferredHeight: Theme.logoMarkMedium
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                opacity: screen.wide ? 0 : 1
                text: "Korvan"
                font.pixelSize: Theme.titleSize
                font.weight: Font.Bold
                font.letterSpacing: Theme.titleLetterSpacing
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Accessible.ignored: screen.wide
            }
            IconButton {
                objectName: "setupAssistantButton"
                iconName: "auto_fix_high"
                toolTip: qsTrId("setupAssistantCardTitle")
                onClicked: setupWizard.open()
            }
        }

        BannerOverlay {
            objectName: "connectBanners"
            Layout.fillWidth: true
            KillSwitchWarningBanner {
                Layout.fillWidth: true
                kind: ConnectFormat.killSwitchBanner(TunnelStatistics.killSwitchUnarmed,
                                                     TunnelSettings.killSwitch,
                                                     screen.tunnelState,
                                                     screen.blockingReported)
                killSwitchError: screen.hasStats ? (screen.stats.killSwitchError || "") : ""
                onDisableRequested: TunnelSettings.setKillSwitchAsync(false)
            }
        }

        ServerCard {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: Theme.serverCardMaxWidth
            visible: screen.hasConfig
            exitText: ConnectFormat.exitText(screen.countryCode, screen.server)
            city: screen.cityName
            protocol: ConnectFormat.transport(screen.hasStats ? (screen.stats.transport || "") : "",
                                              screen.config ? (screen.config.transport || "") : "")
                      + " · " + qsTrId("adaptive")
            pingLevel: ConnectFormat.pingLevel(screen.latency !== undefined, screen.latency === undefined ? -1 : screen.latency)
            latencyMs: screen.latency === undefined ? -1 : screen.latency
            logsRow: ConnectFormat.logsRow(screen.matched,
                                           screen.matched && screen.location.server.trafficLogEnabled === true)
        }

        Flickable {
            id: middle
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: Math.max(height, centre.implicitHeight)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            // Centred with more room above than below; when a banner leaves less room, the
            // margins give way first, so the figures are not cut off by the chips.
            readonly property real aboveMargin: Theme.spaceXl
            readonly property real belowMargin: Theme.spaceL
            readonly property real room: Math.max(0, height - centre.implicitHeight)

            ColumnLayout {
                id: centre
                width: parent.width
                y: middle.room >= middle.aboveMargin + middle.belowMargin
                   ? (middle.room - middle.aboveMargin - middle.belowMargin) / 2 + middle.aboveMargin
                   : middle.room * middle.aboveMargin / (middle.aboveMargin + middle.belowMargin)
                spacing: Theme.spaceL

                PowerButton {
                    Layout.alignment: Qt.AlignHCenter
                    tunnelState: screen.tunnelState
                    hasConfig: screen.hasConfig
                    onClicked: screen.hasConfig ? TunnelController.toggleAsync() : screen.chooseLocation()
                }
                AppText {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTrId(ConnectFormat.statusKey(screen.tunnelState))
                    color: Theme.stateTextColour(screen.tunnelState)
                    font.pixelSize: Theme.titleSize
                    font.weight: Font.Bold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                AbstractButton {
                    id: errorLine
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(centre.width, Theme.errorLineMaxWidth)
                    visible: ConnectFormat.errorLineShown(screen.tunnelState,
                                                          TunnelController.lastError)
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: screen.errorTitle + ": " + TunnelController.lastError
                    Accessible.description: qsTrId("copy")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: screen.copyError()
                    background: Rectangle {
                        radius: Theme.buttonRadius
                        color: errorLine.hovered ? Theme.errorContainer : "transparent"
                        border.width: errorLine.visualFocus ? Theme.focusRingWidth : 0
                        border.color: Theme.focusRing
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spaceS
                        // The failure in the user's language; the core's own (English) text
                        // below it as the detail, copied as it is.
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.maximumWidth: errorLine.Layout.maximumWidth - copyIcon.size
                                                 - Theme.spaceS - 2 * errorLine.padding
                            spacing: 2
                            AppText {
                                objectName: "errorLineTitle"
                                Layout.fillWidth: true
                                text: screen.errorTitle
                                color: Theme.errorText
                                font.pixelSize: Theme.compactBodySize
                                font.weight: Font.DemiBold
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                objectName: "errorLineDetail"
                                Layout.fillWidth: true
                                text: TunnelController.lastError
                                textFormat: Text.PlainText
                                color: Theme.errorText
                                font.pixelSize: Theme.labelSize
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                            }
                        }
                        Icon {
                            id: copyIcon
                            name: "content_copy"
                            size: Theme.smallIconSize
                            color: Theme.errorText
                        }
                    }
                    padding: Theme.spaceS
                }
                SessionFigures {
                    Layout.alignment: Qt.AlignHCenter
                    uptime: ConnectFormat.uptime(screen.connected, TunnelStatistics.connectedAt, screen.now)
                    traffic: ConnectFormat.traffic(screen.connected, screen.hasStats,
                                                   Number(screen.stats.bytesUp || 0),
                                                   Number(screen.stats.bytesDown || 0))
                }
            }
        }

        Chip {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Theme.chipMaxWidth
            Layout.fillWidth: true
            visible: AccountSession.signedIn
            tinted: true
            iconName: "card_giftcard"
            label: qsTrId("referralTitle")
            trailingIcon: "qr_code_2"
            onClicked: screen.invite()
        }
        Chip {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Theme.chipMaxWidth
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceS
            iconName: "public"
            label: screen.locationLabel
            trailingText: qsTrId("cnChange")
            onClicked: screen.chooseLocation()
        }
    }

    SetupWizardPage { id: setupWizard }
}
