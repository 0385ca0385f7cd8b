#include "l10n/catalogue/catalogue.h"

// The window, the tabs, the connect screen and the routes tab.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &shellIds()
{
    static const QList<const char *> ids = {
        //% "Korvan"
        QT_TRID_NOOP("appTitle"),
        //: Snack bar shown once at start when the settings file could not be read and the copy
        //: saved beside it was used instead.
        //% "Your settings file was damaged. Korvan restored your last saved settings."
        QT_TRID_NOOP("settingsRestoredNotice"),
        //% "Authenticate to connect Korvan VPN"
        QT_TRID_NOOP("biometricConnectReason"),
        //% "Protection: traffic blocked outside the tunnel"
        QT_TRID_NOOP("killSwitchNotificationOff"),
        //% "Connected · kill switch on"
        QT_TRID_NOOP("killSwitchNotificationOn"),
        //% "Routes"
        QT_TRID_NOOP("mnRoutes"),
        //% "Account"
        QT_TRID_NOOP("tabAccount"),
        //% "Servers"
        QT_TRID_NOOP("tabServers"),
        //% "Settings"
        QT_TRID_NOOP("tabSettings"),
        //% "Logs"
        QT_TRID_NOOP("logs"),
        //% "Logs cleared"
        QT_TRID_NOOP("logsClearSuccess"),
        //% "Logs copied to clipboard"
        QT_TRID_NOOP("logsCopySuccess"),
        //% "View tunnel log file"
        QT_TRID_NOOP("logsDesc"),
        //% "Share config"
        QT_TRID_NOOP("shareConfig"),
        //% "adaptive"
        QT_TRID_NOOP("adaptive"),
        //% "Biometric authentication was cancelled. Select Retry to try again."
        QT_TRID_NOOP("biometricRequiredCanceled"),
        //% "change ›"
        QT_TRID_NOOP("cnChange"),
        //% "Choose location"
        QT_TRID_NOOP("cnChooseLocation"),
        //% "City"
        QT_TRID_NOOP("cnCity"),
        //: Accessible name of the connect screen's power button while pressing it starts the
        //: tunnel: an action.
        //% "Connect"
        QT_TRID_NOOP("cnConnect"),
        //: Connect screen and status bar: the line above the tunnel core's own (English) failure text, which follows as its detail.
        //% "Could not connect"
        QT_TRID_NOOP("cnError"),
        //: Connect screen and status bar, in place of cnError when the start failed because another program on this computer holds the local port the tunnel listens on (%1, a number).
        //% "Port %1 on this computer is already used by another program. Close that program, then connect again."
        QT_TRID_NOOP("cnListenPortTaken"),
        //: Label of the connect screen's server-card row that shows the exit server, the server the
        //: traffic leaves through: its country code and host ("DE · de1.example.net"). Not the action
        //: of quitting.
        //% "Exit"
        QT_TRID_NOOP("cnExit"),
        //% "no logs"
        QT_TRID_NOOP("cnLogsOff"),
        //: Value of the connect screen's "Server logs" row (cnServerLogs) when the server keeps a log
        //: of the traffic, shown in the error colour; the opposite of cnLogsOff "no logs".
        //% "kept"
        QT_TRID_NOOP("cnLogsOn"),
        //% "Ping"
        QT_TRID_NOOP("cnPing"),
        //: Accessible name of the round power button on the connect screen, which connects or
        //: disconnects the tunnel: an action, not the power supply.
        //% "Power"
        QT_TRID_NOOP("cnPowerLabel"),
        //% "Protocol"
        QT_TRID_NOOP("cnProtocol"),
        //% "Server logs"
        QT_TRID_NOOP("cnServerLogs"),
        //% "Connected"
        QT_TRID_NOOP("connected"),
        //% "Connecting..."
        QT_TRID_NOOP("connecting"),
        //% "Disconnect"
        QT_TRID_NOOP("disconnect"),
        //% "Disconnecting..."
        QT_TRID_NOOP("disconnecting"),
        //% "Traffic blocked. Tunnel is off and kill switch is active."
        QT_TRID_NOOP("killSwitchActiveBanner"),
        //% "Disable kill switch"
        QT_TRID_NOOP("killSwitchDisable"),
        //% "While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch."
        QT_TRID_NOOP("killSwitchExplainBody"),
        //% "Kill switch is on"
        QT_TRID_NOOP("killSwitchExplainTitle"),
        //% "Disable temporarily"
        QT_TRID_NOOP("killSwitchTemporaryDisable"),
        //% "Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings."
        QT_TRID_NOOP("killSwitchTemporaryDisableConfirm"),
        //% "You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect."
        QT_TRID_NOOP("killSwitchUnarmedBody"),
        //% "Kill switch is NOT active"
        QT_TRID_NOOP("killSwitchUnarmedTitle"),
        //% "Network access is blocked. Allow Korvan in Windows Security → Firewall & network protection."
        QT_TRID_NOOP("noNetworkPermission"),
        //% "Not connected"
        QT_TRID_NOOP("notConnected"),
        //% "Scan QR Code"
        QT_TRID_NOOP("scanQr"),
        //% "Not a valid Korvan config QR code"
        QT_TRID_NOOP("scanQrInvalid"),
        //% "Server imported from QR code"
        QT_TRID_NOOP("scanQrSuccess"),
        //% "Setup Assistant"
        QT_TRID_NOOP("setupAssistantCardTitle"),
        //% "What does this mean?"
        QT_TRID_NOOP("whatDoesItMean"),
        //% "n/a"
        QT_TRID_NOOP("naShort"),
        //% "Reconnecting to apply…"
        QT_TRID_NOOP("reconnectingApply"),
        //% "Add to favorites"
        QT_TRID_NOOP("rtAddFavorite"),
        //% "+ rule"
        QT_TRID_NOOP("rtAddRule"),
        //% "%1 — applies on connect"
        QT_TRID_NOOP("rtAppliesOnConnect"),
        //% "block"
        QT_TRID_NOOP("rtBlock"),
        //% "bypasses VPN"
        QT_TRID_NOOP("rtBypassesVpn"),
        //% "direct"
        QT_TRID_NOOP("rtDirect"),
        //% "Direct domain"
        QT_TRID_NOOP("rtDirectDomain"),
        //% "This domain goes straight past the VPN."
        QT_TRID_NOOP("rtDirectDomainHint"),
        //% "Edit domain"
        QT_TRID_NOOP("rtEditDomain"),
        //% "Favorites"
        QT_TRID_NOOP("rtFavorites"),
        //% "Hide servers"
        QT_TRID_NOOP("rtHideServers"),
        //: Subtitle of a server row in the locations list: the city, " · ", this word, a space and the
        //: upper-case code of the jurisdiction whose law the server is under ("Frankfurt · law NL"),
        //: shown when it differs from the server's country. A jurisdiction, not a rule.
        //% "law"
        QT_TRID_NOOP("rtLaw"),
        //% "Couldn’t load locations"
        QT_TRID_NOOP("rtLoadLocationsFailed"),
        //% "Tunnel DNS resolver and IPv6."
        QT_TRID_NOOP("rtNetworkHint"),
        //% "No locations yet"
        QT_TRID_NOOP("rtNoLocations"),
        //% "Nothing matches your search"
        QT_TRID_NOOP("rtNoMatches"),
        //% "No rules yet. “+ rule” sends a domain straight past the VPN."
        QT_TRID_NOOP("rtNoRules"),
        //% "Choose a country — we pick a fast server. Expand to choose one manually."
        QT_TRID_NOOP("rtPickHint"),
        //% "Choose a country — we pick a fast server. Expand to choose one manually (Pro)."
        QT_TRID_NOOP("rtPickHintPro"),
        //% "Pinging…"
        QT_TRID_NOOP("rtPinging"),
        //% "· recommended"
        QT_TRID_NOOP("rtRecommended"),
        //% "Refresh pings"
        QT_TRID_NOOP("rtRefreshPings"),
        //% "Remove from favorites"
        QT_TRID_NOOP("rtRemoveFavorite"),
        //% "Rules"
        QT_TRID_NOOP("rtRules"),
        //% "Search countries, cities, servers"
        QT_TRID_NOOP("rtSearchHint"),
        //% "Show servers"
        QT_TRID_NOOP("rtShowServers"),
        //% "Locations"
        QT_TRID_NOOP("rtTabLocations"),
        //% "Policies"
        QT_TRID_NOOP("rtTabPolicies"),
        //: Follows rtTrafficRulesTitle ("Traffic rules. ", bold) on the same line of the Policies view's
        //: explanation card; nothing comes after it. VPN, direct and blocked are the verdicts a rule can
        //: give; "auto" means the rest is decided automatically.
        //% "What goes via VPN, direct, or blocked. Rest is auto."
        QT_TRID_NOOP("rtTrafficRulesBody"),
        //: Bold start of the explanation card of the Policies view; rtTrafficRulesBody follows on the
        //: same line in regular type, so end it as your language runs on into the next sentence (the
        //: English ends with a space). Nothing comes before it.
        //% "Traffic rules. "
        QT_TRID_NOOP("rtTrafficRulesTitle"),
        //% "VPN"
        QT_TRID_NOOP("rtVerdictVpn"),
        //% "via VPN"
        QT_TRID_NOOP("rtViaVpn"),
        //% "We pick the fastest node"
        QT_TRID_NOOP("rtWePickFastest"),
        //% "Rule applied"
        QT_TRID_NOOP("ruleAppliedLive"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
