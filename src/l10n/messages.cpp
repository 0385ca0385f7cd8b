#include "messages.h"

#include <QtGlobal>

// The definitions of the catalogue: each id with its English text for lupdate. Screens and
// code refer to an id only by name (qsTrId / qtTrId, or the AppLocalizations facade).
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
static const char *const kIds[] = {
    //% "Korvan"
    QT_TRID_NOOP("appTitle"),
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
    //% "Rules"
    QT_TRID_NOOP("rtRules"),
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
    //% "UAE"
    QT_TRID_NOOP("countryAE"),
    //% "Armenia"
    QT_TRID_NOOP("countryAM"),
    //% "Argentina"
    QT_TRID_NOOP("countryAR"),
    //% "Austria"
    QT_TRID_NOOP("countryAT"),
    //% "Australia"
    QT_TRID_NOOP("countryAU"),
    //% "Azerbaijan"
    QT_TRID_NOOP("countryAZ"),
    //% "Belgium"
    QT_TRID_NOOP("countryBE"),
    //% "Bulgaria"
    QT_TRID_NOOP("countryBG"),
    //% "Brazil"
    QT_TRID_NOOP("countryBR"),
    //% "Belarus"
    QT_TRID_NOOP("countryBY"),
    //% "Canada"
    QT_TRID_NOOP("countryCA"),
    //% "Switzerland"
    QT_TRID_NOOP("countryCH"),
    //% "Chile"
    QT_TRID_NOOP("countryCL"),
    //% "Colombia"
    QT_TRID_NOOP("countryCO"),
    //% "Czechia"
    QT_TRID_NOOP("countryCZ"),
    //% "Germany"
    QT_TRID_NOOP("countryDE"),
    //% "Denmark"
    QT_TRID_NOOP("countryDK"),
    //% "Estonia"
    QT_TRID_NOOP("countryEE"),
    //% "Egypt"
    QT_TRID_NOOP("countryEG"),
    //% "Spain"
    QT_TRID_NOOP("countryES"),
    //% "Finland"
    QT_TRID_NOOP("countryFI"),
    //% "France"
    QT_TRID_NOOP("countryFR"),
    //% "United Kingdom"
    QT_TRID_NOOP("countryGB"),
    //% "Georgia"
    QT_TRID_NOOP("countryGE"),
    //% "Greece"
    QT_TRID_NOOP("countryGR"),
    //% "Hong Kong"
    QT_TRID_NOOP("countryHK"),
    //% "Croatia"
    QT_TRID_NOOP("countryHR"),
    //% "Hungary"
    QT_TRID_NOOP("countryHU"),
    //% "Indonesia"
    QT_TRID_NOOP("countryID"),
    //% "Ireland"
    QT_TRID_NOOP("countryIE"),
    //% "Israel"
    QT_TRID_NOOP("countryIL"),
    //% "India"
    QT_TRID_NOOP("countryIN"),
    //% "Iran"
    QT_TRID_NOOP("countryIR"),
    //% "Italy"
    QT_TRID_NOOP("countryIT"),
    //% "Japan"
    QT_TRID_NOOP("countryJP"),
    //% "South Korea"
    QT_TRID_NOOP("countryKR"),
    //% "Kazakhstan"
    QT_TRID_NOOP("countryKZ"),
    //% "Lithuania"
    QT_TRID_NOOP("countryLT"),
    //% "Luxembourg"
    QT_TRID_NOOP("countryLU"),
    //% "Latvia"
    QT_TRID_NOOP("countryLV"),
    //% "Moldova"
    QT_TRID_NOOP("countryMD"),
    //% "Mexico"
    QT_TRID_NOOP("countryMX"),
    //% "Malaysia"
    QT_TRID_NOOP("countryMY"),
    //% "Netherlands"
    QT_TRID_NOOP("countryNL"),
    //% "Norway"
    QT_TRID_NOOP("countryNO"),
    //% "New Zealand"
    QT_TRID_NOOP("countryNZ"),
    //% "Philippines"
    QT_TRID_NOOP("countryPH"),
    //% "Poland"
    QT_TRID_NOOP("countryPL"),
    //% "Portugal"
    QT_TRID_NOOP("countryPT"),
    //% "Romania"
    QT_TRID_NOOP("countryRO"),
    //% "Serbia"
    QT_TRID_NOOP("countryRS"),
    //% "Russia"
    QT_TRID_NOOP("countryRU"),
    //% "Saudi Arabia"
    QT_TRID_NOOP("countrySA"),
    //% "Sweden"
    QT_TRID_NOOP("countrySE"),
    //% "Singapore"
    QT_TRID_NOOP("countrySG"),
    //% "Slovenia"
    QT_TRID_NOOP("countrySI"),
    //% "Slovakia"
    QT_TRID_NOOP("countrySK"),
    //% "Thailand"
    QT_TRID_NOOP("countryTH"),
    //% "Turkey"
    QT_TRID_NOOP("countryTR"),
    //% "Taiwan"
    QT_TRID_NOOP("countryTW"),
    //% "Ukraine"
    QT_TRID_NOOP("countryUA"),
    //% "United States"
    QT_TRID_NOOP("countryUS"),
    //% "Vietnam"
    QT_TRID_NOOP("countryVN"),
    //% "South Africa"
    QT_TRID_NOOP("countryZA"),
    //% "About"
    QT_TRID_NOOP("about"),
    //% "Advanced"
    QT_TRID_NOOP("advanced"),
    //% "Appearance"
    QT_TRID_NOOP("appearance"),
    //% "Auto-connect"
    QT_TRID_NOOP("autoConnect"),
    //% "Connect automatically when app starts"
    QT_TRID_NOOP("autoConnectDesc"),
    //% "Start with Windows"
    QT_TRID_NOOP("autostart"),
    //% "Start Korvan when you sign in to Windows"
    QT_TRID_NOOP("autostartDesc"),
    //% "Connection"
    QT_TRID_NOOP("connection"),
    //% "Diagnostics"
    QT_TRID_NOOP("diagnostics"),
    //% "Disable IPv6"
    QT_TRID_NOOP("disableIPv6"),
    //% "SOCKS is IPv4-only; without this IPv6 leaks around the tunnel"
    QT_TRID_NOOP("disableIPv6Desc"),
    //% "Disconnect the tunnel to change this"
    QT_TRID_NOOP("disableIPv6LockedHint"),
    //% "DNS"
    QT_TRID_NOOP("dns"),
    //% "AdGuard (94.140.14.14) — ads + trackers"
    QT_TRID_NOOP("dnsAdguard"),
    //% "Cloudflare (1.1.1.1)"
    QT_TRID_NOOP("dnsCloudflare"),
    //% "Custom"
    QT_TRID_NOOP("dnsCustom"),
    //% "IP address, e.g. 1.1.1.1"
    QT_TRID_NOOP("dnsCustomHint"),
    //% "DNS server for name resolution"
    QT_TRID_NOOP("dnsDesc"),
    //% "Google (8.8.8.8)"
    QT_TRID_NOOP("dnsGoogle"),
    //% "Quad9 (9.9.9.9) — malware filter"
    QT_TRID_NOOP("dnsQuad9"),
    //% "TLS fingerprint"
    QT_TRID_NOOP("fingerprintOverride"),
    //% "Auto (use server pool)"
    QT_TRID_NOOP("fingerprintOverrideAuto"),
    //% "Force browser fingerprint"
    QT_TRID_NOOP("fingerprintOverrideTitle"),
    //% "Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you."
    QT_TRID_NOOP("helpAppLockBody"),
    //% "Enable on shared devices or when you want a second factor before connecting to a sensitive server."
    QT_TRID_NOOP("helpAppLockWhen"),
    //% "When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time."
    QT_TRID_NOOP("helpAutoConnectBody"),
    //% "Turn on if you always want VPN active. Turn off if you start the app to control sessions manually."
    QT_TRID_NOOP("helpAutoConnectWhen"),
    //% "Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps."
    QT_TRID_NOOP("helpAutostartBody"),
    //% "Enable on a personal device you always want protected. Disable on shared/work machines."
    QT_TRID_NOOP("helpAutostartWhen"),
    //% "Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC."
    QT_TRID_NOOP("helpDisableIpv6Body"),
    //% "Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk."
    QT_TRID_NOOP("helpDisableIpv6When"),
    //% "DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour."
    QT_TRID_NOOP("helpDnsBody"),
    //% "Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver."
    QT_TRID_NOOP("helpDnsWhen"),
    //% "Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback."
    QT_TRID_NOOP("helpKillSwitchBody"),
    //% "Keep on for protection during the brief reconnect windows. Most users should always have this enabled."
    QT_TRID_NOOP("helpKillSwitchWhen"),
    //% "Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights."
    QT_TRID_NOOP("helpSystemKillSwitchBody"),
    //% "Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline."
    QT_TRID_NOOP("helpSystemKillSwitchWhen"),
    //% "Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override."
    QT_TRID_NOOP("helpTlsFingerprintBody"),
    //% "Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape."
    QT_TRID_NOOP("helpTlsFingerprintWhen"),
    //% "TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers)."
    QT_TRID_NOOP("helpVpnModeBody"),
    //% "Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5."
    QT_TRID_NOOP("helpVpnModeWhen"),
    //% "When to enable"
    QT_TRID_NOOP("helpWhenToEnable"),
    //% "Kill Switch"
    QT_TRID_NOOP("killSwitch"),
    //% "Block traffic if tunnel disconnects"
    QT_TRID_NOOP("killSwitchDesc"),
    //% "Language"
    QT_TRID_NOOP("language"),
    //% "Licenses"
    QT_TRID_NOOP("licenses"),
    //% "Network"
    QT_TRID_NOOP("network"),
    //% "System Kill Switch"
    QT_TRID_NOOP("systemKillSwitch"),
    //% "Windows firewall rules block all non-tunnel traffic (administrator rights required)"
    QT_TRID_NOOP("systemKillSwitchDesc"),
    //% "Theme"
    QT_TRID_NOOP("theme"),
    //% "Auto"
    QT_TRID_NOOP("themeAuto"),
    //% "Dark"
    QT_TRID_NOOP("themeDark"),
    //% "Light"
    QT_TRID_NOOP("themeLight"),
    //% "Version"
    QT_TRID_NOOP("version"),
    //% "VPN Mode"
    QT_TRID_NOOP("vpnMode"),
    //% "Route all system traffic through tunnel"
    QT_TRID_NOOP("vpnModeDesc"),
    //% "If on, Korvan reconnects to your last-used server as soon as you launch the app."
    QT_TRID_NOOP("wizardAutoConnectBody"),
    //% "No — I'll click Connect myself"
    QT_TRID_NOOP("wizardAutoConnectNo"),
    //% "Connect automatically when Korvan opens?"
    QT_TRID_NOOP("wizardAutoConnectTitle"),
    //% "Yes — connect on launch"
    QT_TRID_NOOP("wizardAutoConnectYes"),
    //% "Korvan will run in the background and reconnect to your last server without you having to open it."
    QT_TRID_NOOP("wizardAutostartBody"),
    //% "No — I'll launch it manually"
    QT_TRID_NOOP("wizardAutostartNo"),
    //% "Launch Korvan when your computer starts?"
    QT_TRID_NOOP("wizardAutostartTitle"),
    //% "Yes — launch at startup"
    QT_TRID_NOOP("wizardAutostartYes"),
    //% "Back"
    QT_TRID_NOOP("wizardBack"),
    //% "AdGuard — blocks ads and trackers"
    QT_TRID_NOOP("wizardDnsAdguard"),
    //% "DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time."
    QT_TRID_NOOP("wizardDnsBody"),
    //% "Cloudflare — fast, no logs"
    QT_TRID_NOOP("wizardDnsCloudflare"),
    //% "Google — maximum compatibility"
    QT_TRID_NOOP("wizardDnsGoogle"),
    //% "Quad9 — blocks malware and phishing"
    QT_TRID_NOOP("wizardDnsQuad9"),
    //% "Pick a DNS provider"
    QT_TRID_NOOP("wizardDnsTitle"),
    //% "Your settings are saved. You can re-run this assistant any time from the main screen."
    QT_TRID_NOOP("wizardDoneBody"),
    //% "All set"
    QT_TRID_NOOP("wizardDoneTitle"),
    //% "Next"
    QT_TRID_NOOP("wizardNext"),
    //% "We'll pick the safest defaults for your environment. You can always change them later in Settings."
    QT_TRID_NOOP("wizardRegionBody"),
    //% "Russia, Iran, China or another restrictive region"
    QT_TRID_NOOP("wizardRegionRestrictive"),
    //% "Enables the system kill switch and disables IPv6 for extra leak protection."
    QT_TRID_NOOP("wizardRegionRestrictiveHint"),
    //% "Anywhere else"
    QT_TRID_NOOP("wizardRegionStandard"),
    //% "Uses balanced defaults."
    QT_TRID_NOOP("wizardRegionStandardHint"),
    //% "Where will you use this VPN?"
    QT_TRID_NOOP("wizardRegionTitle"),
    //% "Skip"
    QT_TRID_NOOP("wizardSkip"),
    //% "Step %1 of %2"
    QT_TRID_NOOP("wizardStep"),
    //% "Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects."
    QT_TRID_NOOP("wizardWifiBody"),
    //% "No — leave it off"
    QT_TRID_NOOP("wizardWifiNo"),
    //% "Do you often connect from public WiFi?"
    QT_TRID_NOOP("wizardWifiTitle"),
    //% "Yes — enable the kill switch"
    QT_TRID_NOOP("wizardWifiYes"),
    //% "This email is already registered"
    QT_TRID_NOOP("emailAlreadyRegistered"),
    //% "This device already has an account. Sign in to it instead."
    QT_TRID_NOOP("errDeviceLimit"),
    //% "This code has expired or was already used. Ask the bot for a new one."
    QT_TRID_NOOP("errHandoffExpired"),
    //% "Wrong email or password."
    QT_TRID_NOOP("errInvalidCredentials"),
    //% "Login failed: %1"
    QT_TRID_NOOP("errLoginFailedGeneric"),
    //% "Can't reach the server. Check your connection."
    QT_TRID_NOOP("errNetworkError"),
    //% "Server error. Please try again in a moment."
    QT_TRID_NOOP("errServerError"),
    //% "Server not reachable — check your connection."
    QT_TRID_NOOP("errServerUnreachable"),
    //% "Session expired. Sign in again."
    QT_TRID_NOOP("errSessionExpired"),
    //% "Something went wrong. Please try again."
    QT_TRID_NOOP("errUnexpectedError"),
    //% "Hide password"
    QT_TRID_NOOP("hidePassword"),
    //% "Enter a valid email address"
    QT_TRID_NOOP("lgEmailInvalid"),
    //% "Required"
    QT_TRID_NOOP("lgFieldRequired"),
    //% "Couldn't sign in with Google"
    QT_TRID_NOOP("lgGoogleSignInFailed"),
    //% "Other ways"
    QT_TRID_NOOP("lgOtherWays"),
    //% "Passphrase"
    QT_TRID_NOOP("lgPassphrase"),
    //% "Scan QR"
    QT_TRID_NOOP("lgScanQr"),
    //% "Password must be at least 8 characters"
    QT_TRID_NOOP("passwordTooWeak"),
    //% "Show password"
    QT_TRID_NOOP("showPassword"),
    //% "Sign in"
    QT_TRID_NOOP("signIn"),
    //% "or"
    QT_TRID_NOOP("signUpDividerOr"),
    //% "Create account"
    QT_TRID_NOOP("signUpEmailButton"),
    //% "Sign in"
    QT_TRID_NOOP("tabSignIn"),
    //% "Sign up"
    QT_TRID_NOOP("tabSignUp"),
    //% "Account number and passphrase copied"
    QT_TRID_NOOP("passphraseBothCopied"),
    //% "Copy both"
    QT_TRID_NOOP("passphraseCopyBoth"),
    //% "Save as file"
    QT_TRID_NOOP("passphraseDownload"),
    //% "Korvan — anonymous account\n\nAccount number: %1\nPassphrase: %2\n\nKeep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen."
    QT_TRID_NOOP("passphraseFileBody"),
    //% "Saved to %1"
    QT_TRID_NOOP("passphraseFileSaved"),
    //% "Could not save file: %1"
    QT_TRID_NOOP("passphraseFileSaveFailed"),
    //% "Enter your account number and passphrase."
    QT_TRID_NOOP("pliIntro"),
    //% "Invalid number or passphrase"
    QT_TRID_NOOP("pliInvalidCredentials"),
    //% "Sign-in failed (%1)"
    QT_TRID_NOOP("pliLoginFailed"),
    //% "Sign in with passphrase"
    QT_TRID_NOOP("pliTitle"),
    //% "Account number"
    QT_TRID_NOOP("psuAccountNumber"),
    //% "Anonymous account"
    QT_TRID_NOOP("psuAppBarTitle"),
    //% "Continue"
    QT_TRID_NOOP("psuContinue"),
    //% "This device already has an account — sign in to it."
    QT_TRID_NOOP("psuErrorDeviceLimit"),
    //% "Failed to create account (%1)"
    QT_TRID_NOOP("psuErrorGeneric"),
    //% "No connection to the server"
    QT_TRID_NOOP("psuErrorNetwork"),
    //% "Server error, please try again later"
    QT_TRID_NOOP("psuErrorServer"),
    //% "Server is not configured"
    QT_TRID_NOOP("psuErrorServerUrlMissing"),
    //% "Generate"
    QT_TRID_NOOP("psuGenerate"),
    //% "We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity."
    QT_TRID_NOOP("psuIntroBody"),
    //% "Create an anonymous account"
    QT_TRID_NOOP("psuIntroTitle"),
    //% "If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel."
    QT_TRID_NOOP("psuIntroWarning"),
    //% "Passphrase"
    QT_TRID_NOOP("psuPassphrase"),
    //% "I have saved the account number and passphrase in a safe place"
    QT_TRID_NOOP("psuSavedCheckbox"),
    //% "SAVE THIS INFORMATION"
    QT_TRID_NOOP("psuSaveHeadline"),
    //% "This is the only time you will see them."
    QT_TRID_NOOP("psuSaveSubtitle"),
    //% "A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access."
    QT_TRID_NOOP("qrApproveLoginBody"),
    //% "Approve"
    QT_TRID_NOOP("qrApproveLoginConfirm"),
    //% "Approve sign-in?"
    QT_TRID_NOOP("qrApproveLoginTitle"),
    //% "Sign in on this device first to approve a QR sign-in"
    QT_TRID_NOOP("qrApproveNeedLogin"),
    //% "If you didn't ask another device to sign in just now, cancel."
    QT_TRID_NOOP("qrApproveNonceHint"),
    //% "Sign-in approved"
    QT_TRID_NOOP("qrApproveSuccess"),
    //% "Expires in %1s"
    QT_TRID_NOOP("qrLoginCountdown"),
    //% "Check your internet connection and try again."
    QT_TRID_NOOP("qrLoginErrorBody"),
    //% "Couldn't start QR sign-in"
    QT_TRID_NOOP("qrLoginErrorTitle"),
    //% "The code timed out. Generate a fresh one and scan it from your other device."
    QT_TRID_NOOP("qrLoginExpiredBody"),
    //% "QR code expired"
    QT_TRID_NOOP("qrLoginExpiredTitle"),
    //% "On a phone where you're already signed in, scan this code to sign this device in."
    QT_TRID_NOOP("qrLoginExplain"),
    //% "New QR code"
    QT_TRID_NOOP("qrLoginRefresh"),
    //% "This QR code was issued to a different device. Generate a new one here and try again."
    QT_TRID_NOOP("qrLoginRejectedBody"),
    //% "Sign-in rejected"
    QT_TRID_NOOP("qrLoginRejectedTitle"),
    //% "Sign in via QR"
    QT_TRID_NOOP("qrLoginTitle"),
    //% "Back to sign-in"
    QT_TRID_NOOP("qrLoginUnsupportedBack"),
    //% "This server doesn't have QR sign-in enabled. Use email and password instead."
    QT_TRID_NOOP("qrLoginUnsupportedBody"),
    //% "QR sign-in not available"
    QT_TRID_NOOP("qrLoginUnsupportedTitle"),
    //% "Waiting for approval…"
    QT_TRID_NOOP("qrLoginWaitingHint"),
    //% "Point camera at a Korvan QR code"
    QT_TRID_NOOP("scanQrHint"),
    //% "Account ID"
    QT_TRID_NOOP("accAccountId"),
    //% "Account %1"
    QT_TRID_NOOP("accAccountLabel"),
    //% "Give this number when contacting support"
    QT_TRID_NOOP("accCallSupportNumber"),
    //% "Linked: %1"
    QT_TRID_NOOP("accLinkedMethods"),
    //% "Manage login methods"
    QT_TRID_NOOP("accManageLoginMethods"),
    //% "No linked login methods"
    QT_TRID_NOOP("accNoLoginMethods"),
    //% "Account"
    QT_TRID_NOOP("account"),
    //% "passphrase"
    QT_TRID_NOOP("accPassphrase"),
    //% "Action failed (%1)"
    QT_TRID_NOOP("amActionFailed"),
    //% "Authorization error: %1"
    QT_TRID_NOOP("amAuthError"),
    //% "Recovery by email will stop working. Make sure you still have at least one login method."
    QT_TRID_NOOP("amDetachEmailBody"),
    //% "Delete email and password?"
    QT_TRID_NOOP("amDetachEmailTitle"),
    //% "After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method."
    QT_TRID_NOOP("amDetachPassphraseBody"),
    //% "Delete passphrase?"
    QT_TRID_NOOP("amDetachPassphraseTitle"),
    //% "Email deleted"
    QT_TRID_NOOP("amEmailDeleted"),
    //% "Email"
    QT_TRID_NOOP("amEmailLabel"),
    //% "Email linked. Check your inbox to confirm."
    QT_TRID_NOOP("amEmailLinkedCheckInbox"),
    //% "Email + password"
    QT_TRID_NOOP("amEmailPassword"),
    //% "This email is already linked to another account"
    QT_TRID_NOOP("amEmailTaken"),
    //% "Each account can have several login methods. At least one must always be linked."
    QT_TRID_NOOP("amIntro"),
    //% "Enter a valid email"
    QT_TRID_NOOP("amInvalidEmail"),
    //% "I've saved it"
    QT_TRID_NOOP("amIveSaved"),
    //% "This is your only login method — link another one first"
    QT_TRID_NOOP("amLastAuthMethod"),
    //% "Link"
    QT_TRID_NOOP("amLink"),
    //% "Linked"
    QT_TRID_NOOP("amLinked"),
    //% "Link email"
    QT_TRID_NOOP("amLinkEmailTitle"),
    //% "Link via the Google sign-in screen"
    QT_TRID_NOOP("amLinkViaGoogleSignin"),
    //% "Passphrase"
    QT_TRID_NOOP("amPassphrase"),
    //% "Passphrase deleted"
    QT_TRID_NOOP("amPassphraseDeleted"),
    //% "This is the only time you will see it. Write it down somewhere safe."
    QT_TRID_NOOP("amPassphraseDisclosureBody"),
    //% "Password"
    QT_TRID_NOOP("amPasswordLabel"),
    //% "At least 8 characters"
    QT_TRID_NOOP("amPasswordTooShort"),
    //% "Save the passphrase"
    QT_TRID_NOOP("amSavePassphraseTitle"),
    //% "Login methods"
    QT_TRID_NOOP("amTitle"),
    //% "Delete account"
    QT_TRID_NOOP("deleteAccount"),
    //% "Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it."
    QT_TRID_NOOP("deleteAccountConfirmBody"),
    //% "Delete this account?"
    QT_TRID_NOOP("deleteAccountConfirmTitle"),
    //% "Permanently, with no way back"
    QT_TRID_NOOP("deleteAccountDesc"),
    //% "Could not delete the account. Nothing was changed — try again."
    QT_TRID_NOOP("deleteAccountFailed"),
    //% "Sign out"
    QT_TRID_NOOP("signOut"),
    //% "You'll need to sign in again to use the tunnel."
    QT_TRID_NOOP("signOutConfirmBody"),
    //% "Sign out?"
    QT_TRID_NOOP("signOutConfirmTitle"),
    //% "Synced just now"
    QT_TRID_NOOP("syncedJustNow"),
    //% "Sync failed"
    QT_TRID_NOOP("syncFailed"),
    //% "Syncing…"
    QT_TRID_NOOP("syncing"),
    //% "Sync now"
    QT_TRID_NOOP("syncNow"),
    //% "%n devices"
    QT_TRID_N_NOOP("deviceCountLabel"),
    //% "No devices yet — start the tunnel to register this one here."
    QT_TRID_NOOP("deviceNone"),
    //% "The record for %1 will be removed; the next connection will re-register it."
    QT_TRID_NOOP("deviceRevokeBody"),
    //% "Remove"
    QT_TRID_NOOP("deviceRevokeConfirm"),
    //% "Couldn't remove device"
    QT_TRID_NOOP("deviceRevokeFailed"),
    //% "Device removed"
    QT_TRID_NOOP("deviceRevokeSuccess"),
    //% "Remove this device?"
    QT_TRID_NOOP("deviceRevokeTitle"),
    //% "Unnamed device"
    QT_TRID_NOOP("deviceUnknown"),
    //% "My devices"
    QT_TRID_NOOP("myDevices"),
    //% "Devices that have connected through the tunnel"
    QT_TRID_NOOP("myDevicesDesc"),
    //% "Active sessions"
    QT_TRID_NOOP("mySessions"),
    //% "See and end sign-ins to your account"
    QT_TRID_NOOP("mySessionsDesc"),
    //% "Add session by scanning QR"
    QT_TRID_NOOP("sessionAddByQr"),
    //% "No active sessions yet — sign in on another device to see it here."
    QT_TRID_NOOP("sessionNone"),
    //% "%1 will be ended the next time it tries to refresh."
    QT_TRID_NOOP("sessionRevokeBody"),
    //% "End"
    QT_TRID_NOOP("sessionRevokeConfirm"),
    //% "Couldn't end session"
    QT_TRID_NOOP("sessionRevokeFailed"),
    //% "Session ended"
    QT_TRID_NOOP("sessionRevokeSuccess"),
    //% "End this session?"
    QT_TRID_NOOP("sessionRevokeTitle"),
    //% "Unknown session"
    QT_TRID_NOOP("sessionUnknown"),
    //% "Require fingerprint or face before starting the tunnel."
    QT_TRID_NOOP("biometricConnectDesc"),
    //% "Biometric on connect"
    QT_TRID_NOOP("biometricConnectTitle"),
    //% "Continue anyway"
    QT_TRID_NOOP("localAuthContinue"),
    //% "Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving."
    QT_TRID_NOOP("localAuthNoLockBody"),
    //% "App lock isn't enabled"
    QT_TRID_NOOP("localAuthNoLockTitle"),
    //% "App lock"
    QT_TRID_NOOP("lockAppLock"),
    //% "Require a PIN to open the app"
    QT_TRID_NOOP("lockAppLockDesc"),
    //% "On"
    QT_TRID_NOOP("lockAppLockOn"),
    //% "Biometric unlock"
    QT_TRID_NOOP("lockBiometric"),
    //% "Use Windows Hello instead of typing the PIN"
    QT_TRID_NOOP("lockBiometricDesc"),
    //% "Not available on this device"
    QT_TRID_NOOP("lockBiometricUnavailable"),
    //% "Change PIN"
    QT_TRID_NOOP("lockChangePin"),
    //% "Set a new 4–6 digit PIN"
    QT_TRID_NOOP("lockChangePinDesc"),
    //% "Anyone with access to your device will be able to open the app."
    QT_TRID_NOOP("lockDisableBody"),
    //% "Disable"
    QT_TRID_NOOP("lockDisableConfirm"),
    //% "Disable app lock?"
    QT_TRID_NOOP("lockDisableTitle"),
    //% "Enter PIN"
    QT_TRID_NOOP("lockEnterPin"),
    //% "Forgot PIN?"
    QT_TRID_NOOP("lockForgotPin"),
    //% "This will sign you out and remove the PIN. You'll have to log back in to use the tunnel."
    QT_TRID_NOOP("lockForgotPinBody"),
    //% "Sign out and reset"
    QT_TRID_NOOP("lockForgotPinConfirm"),
    //% "Reset app lock?"
    QT_TRID_NOOP("lockForgotPinTitle"),
    //% "If you forget the PIN you'll need to sign out and back in — there's no remote recovery."
    QT_TRID_NOOP("lockNoRecoveryWarning"),
    //% "Lock now"
    QT_TRID_NOOP("lockNow"),
    //% "Require PIN to reopen"
    QT_TRID_NOOP("lockNowDesc"),
    //% "PIN updated"
    QT_TRID_NOOP("lockPinChanged"),
    //% "Type your PIN again to confirm."
    QT_TRID_NOOP("lockPinConfirmHint"),
    //% "PINs don't match. Try again."
    QT_TRID_NOOP("lockPinConfirmMismatch"),
    //% "Confirm PIN"
    QT_TRID_NOOP("lockPinConfirmTitle"),
    //% "PIN must be 4–6 digits."
    QT_TRID_NOOP("lockPinFormatError"),
    //% "4 to 6 digits."
    QT_TRID_NOOP("lockPinSetHint"),
    //% "App lock enabled"
    QT_TRID_NOOP("lockPinSetSuccess"),
    //% "Set a PIN"
    QT_TRID_NOOP("lockPinSetTitle"),
    //% "Lock when"
    QT_TRID_NOOP("lockPolicy"),
    //% "After 15 minutes"
    QT_TRID_NOOP("lockPolicy15m"),
    //% "After 1 minute"
    QT_TRID_NOOP("lockPolicy1m"),
    //% "After 5 minutes"
    QT_TRID_NOOP("lockPolicy5m"),
    //% "When minimized or in the background"
    QT_TRID_NOOP("lockPolicyImmediate"),
    //% "Only on app launch"
    QT_TRID_NOOP("lockPolicyStartup"),
    //% "Unlock Korvan"
    QT_TRID_NOOP("lockUnlockReason"),
    //% "Wrong PIN"
    QT_TRID_NOOP("lockWrongPin"),
    //% "Security"
    QT_TRID_NOOP("security"),
    //% "Speed test"
    QT_TRID_NOOP("speedTest"),
    //% "Clear history"
    QT_TRID_NOOP("speedTestClearHistory"),
    //% "Measure throughput through the active tunnel"
    QT_TRID_NOOP("speedTestDesc"),
    //% "Done"
    QT_TRID_NOOP("speedTestDone"),
    //% "Download"
    QT_TRID_NOOP("speedTestDownload"),
    //% "History"
    QT_TRID_NOOP("speedTestHistory"),
    //% "Ready"
    QT_TRID_NOOP("speedTestIdle"),
    //% "Jitter"
    QT_TRID_NOOP("speedTestJitter"),
    //% "Latency"
    QT_TRID_NOOP("speedTestLatency"),
    //% "Leaderboard"
    QT_TRID_NOOP("speedTestLeaderboard"),
    //: Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and
    //: "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or
    //: the end of the line after it. The unit alone, without a leading space.
    //% "ms"
    QT_TRID_NOOP("speedTestMs"),
    //% "No tests yet — run one above to see it here."
    QT_TRID_NOOP("speedTestNoHistory"),
    //% "No server selected"
    QT_TRID_NOOP("speedTestNoServer"),
    //% "Connect to a server to run a speed test"
    QT_TRID_NOOP("speedTestNotConnected"),
    //% "Measuring download…"
    QT_TRID_NOOP("speedTestPhaseDownload"),
    //% "Measuring latency…"
    QT_TRID_NOOP("speedTestPhaseLatency"),
    //% "Measuring upload…"
    QT_TRID_NOOP("speedTestPhaseUpload"),
    //% "Run"
    QT_TRID_NOOP("speedTestRun"),
    //% "All servers"
    QT_TRID_NOOP("speedTestRunAll"),
    //% "Start"
    QT_TRID_NOOP("speedTestStart"),
    //% "Stop"
    QT_TRID_NOOP("speedTestStop"),
    //% "Mbps"
    QT_TRID_NOOP("speedTestUnit"),
    //% "Upload"
    QT_TRID_NOOP("speedTestUpload"),
    //% "My tickets"
    QT_TRID_NOOP("myTickets"),
    //% "View your support requests and replies"
    QT_TRID_NOOP("myTicketsDesc"),
    //% "Support"
    QT_TRID_NOOP("support"),
    //% "Submit anonymously"
    QT_TRID_NOOP("supportAnonymous"),
    //% "Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket"
    QT_TRID_NOOP("supportAnonymousDesc"),
    //% "Attach recent logs"
    QT_TRID_NOOP("supportAttachLogs"),
    //% "Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share"
    QT_TRID_NOOP("supportAttachLogsDescDesktop"),
    //% "Get help, send logs to the support team"
    QT_TRID_NOOP("supportDesc"),
    //% "What were you doing? What did you expect to happen?"
    QT_TRID_NOOP("supportDescriptionHint"),
    //% "Description"
    QT_TRID_NOOP("supportDescriptionLabel"),
    //% "Please describe the issue in at least a few words"
    QT_TRID_NOOP("supportDescriptionTooShort"),
    //% "Couldn't submit the ticket. Please try again later."
    QT_TRID_NOOP("supportFailure"),
    //% "Describe what went wrong. The team replies on the email tied to your account."
    QT_TRID_NOOP("supportFormDesc"),
    //% "Contact support"
    QT_TRID_NOOP("supportFormTitle"),
    //% "Submit"
    QT_TRID_NOOP("supportSubmit"),
    //% "Submitting…"
    QT_TRID_NOOP("supportSubmitting"),
    //% "Your ticket has been created. Replies arrive in your account email."
    QT_TRID_NOOP("supportSuccessBody"),
    //% "Ticket #%1 created. Replies arrive in your account email."
    QT_TRID_NOOP("supportSuccessBodyWithNumber"),
    //% "Ticket received"
    QT_TRID_NOOP("supportSuccessTitle"),
    //% "Billing / subscription"
    QT_TRID_NOOP("supportTypeBilling"),
    //% "Connection issue"
    QT_TRID_NOOP("supportTypeConnection"),
    //% "Problem type"
    QT_TRID_NOOP("supportTypeLabel"),
    //% "Something else"
    QT_TRID_NOOP("supportTypeOther"),
    //% "System"
    QT_TRID_NOOP("ticketAuthorSystem"),
    //% "You"
    QT_TRID_NOOP("ticketAuthorYou"),
    //% "This ticket is closed. Open a new one to continue."
    QT_TRID_NOOP("ticketClosedNotice"),
    //% "Write a reply…"
    QT_TRID_NOOP("ticketReplyHint"),
    //% "You haven't opened any tickets yet"
    QT_TRID_NOOP("ticketsEmpty"),
    //% "Send"
    QT_TRID_NOOP("ticketSend"),
    //% "Couldn't send your reply. Please try again."
    QT_TRID_NOOP("ticketSendFailed"),
    //% "Sending…"
    QT_TRID_NOOP("ticketSending"),
    //% "Couldn't load your tickets. Select Retry to try again."
    QT_TRID_NOOP("ticketsListError"),
    //% "Closed"
    QT_TRID_NOOP("ticketStatusClosed"),
    //% "Open"
    QT_TRID_NOOP("ticketStatusOpen"),
    //% "In progress"
    QT_TRID_NOOP("ticketStatusPending"),
    //% "Resolved"
    QT_TRID_NOOP("ticketStatusResolved"),
    //% "Version %1 available"
    QT_TRID_NOOP("updateAvailableTitle"),
    //% "Click to download the update"
    QT_TRID_NOOP("updateBannerSubtitle"),
    //% "Couldn't check for updates"
    QT_TRID_NOOP("updateCheckFailed"),
    //% "Check for updates"
    QT_TRID_NOOP("updateCheckTitle"),
    //% "Later"
    QT_TRID_NOOP("updateLater"),
    //% "You're on the latest version"
    QT_TRID_NOOP("updateUpToDate"),
    //% "Anonymous user"
    QT_TRID_NOOP("referralAnon"),
    //% "An invite code is 4–32 characters: A–Z, 0–9, _ or -"
    QT_TRID_NOOP("referralCodeInvalidFormat"),
    //% "Invite code"
    QT_TRID_NOOP("referralCodeLabel"),
    //% "Optional"
    QT_TRID_NOOP("referralCodeOptional"),
    //% "Copied"
    QT_TRID_NOOP("referralCopied"),
    //% "Copy link"
    QT_TRID_NOOP("referralCopyLink"),
    //% "No invitees yet. Share your link to start earning."
    QT_TRID_NOOP("referralEmpty"),
    //% "Have an invite code?"
    QT_TRID_NOOP("referralHaveCode"),
    //% "Friends who sign up via your link get a discount, and you earn subscription days when they stay."
    QT_TRID_NOOP("referralHowItWorks"),
    //% "Invited friends"
    QT_TRID_NOOP("referralInvitedHeader"),
    //% "Failed to load referral data"
    QT_TRID_NOOP("referralLoadError"),
    //% "Your friend gives you %1% off"
    QT_TRID_NOOP("referralPreviewDiscount"),
    //% "Retry"
    QT_TRID_NOOP("referralRetry"),
    //: Chip beside an invited friend: the subscription days you were granted for that friend.
    //% "+%n days"
    QT_TRID_N_NOOP("referralRewardDays"),
    //% "Granted"
    QT_TRID_NOOP("referralStatsGranted"),
    //% "Invited"
    QT_TRID_NOOP("referralStatsInvited"),
    //% "Pending"
    QT_TRID_NOOP("referralStatsPending"),
    //% "Invited friends and rewards"
    QT_TRID_NOOP("referralStatsTileSubtitle"),
    //% "Invite stats"
    QT_TRID_NOOP("referralStatsTitle"),
    //% "My invite stats"
    QT_TRID_NOOP("referralStatsTooltip"),
    //% "Share your link, earn subscription days"
    QT_TRID_NOOP("referralTileSubtitle"),
    //% "Invite a friend"
    QT_TRID_NOOP("referralTitle"),
    //% "By server"
    QT_TRID_NOOP("statsByNodeTitle"),
    //% "No data yet — connect to a server and check back later."
    QT_TRID_NOOP("statsNoData"),
    //% "1d"
    QT_TRID_NOOP("statsPeriod1d"),
    //% "30d"
    QT_TRID_NOOP("statsPeriod30d"),
    //% "7d"
    QT_TRID_NOOP("statsPeriod7d"),
    //% "90d"
    QT_TRID_NOOP("statsPeriod90d"),
    //: Usage card, plan with a limit: a line of its own under the progress bar, nothing before or
    //: after it. %1 is the amount left ("0.5 GB").
    //% "%1 remaining"
    QT_TRID_NOOP("statsRemaining"),
    //% "Daily traffic"
    QT_TRID_NOOP("statsSparklineTitle"),
    //% "Traffic over time and per server"
    QT_TRID_NOOP("statsTileDesc"),
    //% "Usage"
    QT_TRID_NOOP("statsTitle"),
    //% "UNLIMITED"
    QT_TRID_NOOP("statsUnlimited"),
    //% "Plan usage"
    QT_TRID_NOOP("statsUsageTitle"),
    //: Usage card, unlimited plan: small text right after the amount used, which is a separate large
    //: figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d,
    //: statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.
    //% "in the last %1"
    QT_TRID_NOOP("statsUsedInPeriod"),
    //: Usage card, plan with a limit: small text right after the amount used, which is a separate
    //: large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads
    //: "9.5 GB of 10.0 GB". Nothing follows it.
    //% "of %1"
    QT_TRID_NOOP("statsUsedOf"),
    //% "Cancel"
    QT_TRID_NOOP("cancel"),
    //% "Close"
    QT_TRID_NOOP("close"),
    //% "%1d ago"
    QT_TRID_NOOP("daysAgo"),
    //% "Delete"
    QT_TRID_NOOP("delete"),
    //% "Error"
    QT_TRID_NOOP("error"),
    //% "%1h ago"
    QT_TRID_NOOP("hoursAgo"),
    //% "just now"
    QT_TRID_NOOP("justNow"),
    //% "%1m ago"
    QT_TRID_NOOP("minutesAgo"),
    //% "Retry"
    QT_TRID_NOOP("retry"),
    //% "Save"
    QT_TRID_NOOP("save"),
    //% "Copied"
    QT_TRID_NOOP("copied"),
    //% "Copy"
    QT_TRID_NOOP("copy"),
    //% "Delete"
    QT_TRID_NOOP("deleteAccountConfirm"),
    //% "Pending"
    QT_TRID_NOOP("referralRewardPending"),
    //% "Auto"
    QT_TRID_NOOP("rtAuto"),
    //: Unit after a latency, following the number and a space ("42 ms"): the Ping value of the
    //: connect screen's server card and the ping chip of a server in the locations list. Nothing
    //: follows it.
    //% "ms"
    QT_TRID_NOOP("rtMs"),
    //% "Settings"
    QT_TRID_NOOP("settings"),
    //% "Test failed"
    QT_TRID_NOOP("speedTestPhaseError"),
    //% "Support"
    QT_TRID_NOOP("ticketAuthorSupport"),
    //% "Done"
    QT_TRID_NOOP("wizardFinish"),
};
// clang-format on

namespace Messages {

const QList<const char *> &ids()
{
    static const QList<const char *> list(std::begin(kIds), std::end(kIds));
    return list;
}

} // namespace Messages
