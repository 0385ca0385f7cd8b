<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Korvan</name>
    <message id="appTitle">
        <source>Korvan</source>
        <translation>Korvan</translation>
    </message>
    <message id="settingsRestoredNotice">
        <source>Your settings file was damaged. Korvan restored your last saved settings.</source>
        <extracomment>Snack bar shown once at start when the settings file could not be read and the copy saved beside it was used instead.</extracomment>
        <translation>Your settings file was damaged. Korvan restored your last saved settings.</translation>
    </message>
    <message id="biometricConnectReason">
        <source>Authenticate to connect Korvan VPN</source>
        <translation>Authenticate to connect Korvan VPN</translation>
    </message>
    <message id="killSwitchNotificationOff">
        <source>Protection: traffic blocked outside the tunnel</source>
        <translation>Protection: traffic blocked outside the tunnel</translation>
    </message>
    <message id="killSwitchNotificationOn">
        <source>Connected · kill switch on</source>
        <translation>Connected · kill switch on</translation>
    </message>
    <message id="mnRoutes">
        <source>Routes</source>
        <translation>Routes</translation>
    </message>
    <message id="tabAccount">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="tabServers">
        <source>Servers</source>
        <translation>Servers</translation>
    </message>
    <message id="tabSettings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="logs">
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message id="logsClearSuccess">
        <source>Logs cleared</source>
        <translation>Logs cleared</translation>
    </message>
    <message id="logsCopySuccess">
        <source>Logs copied to clipboard</source>
        <translation>Logs copied to clipboard</translation>
    </message>
    <message id="logsDesc">
        <source>View tunnel log file</source>
        <translation>View tunnel log file</translation>
    </message>
    <message id="shareConfig">
        <source>Share config</source>
        <translation>Share config</translation>
    </message>
    <message id="adaptive">
        <source>adaptive</source>
        <translation>adaptive</translation>
    </message>
    <message id="biometricRequiredCanceled">
        <source>Biometric authentication was cancelled. Select Retry to try again.</source>
        <translation>Biometric authentication was cancelled. Select Retry to try again.</translation>
    </message>
    <message id="cnChange">
        <source>change ›</source>
        <translation>change ›</translation>
    </message>
    <message id="cnChooseLocation">
        <source>Choose location</source>
        <translation>Choose location</translation>
    </message>
    <message id="cnCity">
        <source>City</source>
        <translation>City</translation>
    </message>
    <message id="cnConnect">
        <source>Connect</source>
        <extracomment>Accessible name of the connect screen's power button while pressing it starts the tunnel: an action.</extracomment>
        <translation>Connect</translation>
    </message>
    <message id="cnError">
        <source>Could not connect</source>
        <extracomment>Connect screen and status bar: the line above the tunnel core's own (English) failure text, which follows as its detail.</extracomment>
        <translation>Could not connect</translation>
    </message>
    <message id="cnListenPortTaken">
        <source>Port %1 on this computer is already used by another program. Close that program, then connect again.</source>
        <extracomment>Connect screen and status bar, in place of cnError when the start failed because another program on this computer holds the local port the tunnel listens on (%1, a number).</extracomment>
        <translation>Port %1 on this computer is already used by another program. Close that program, then connect again.</translation>
    </message>
    <message id="cnExit">
        <source>Exit</source>
        <extracomment>Label of the connect screen's server-card row that shows the exit server, the server the traffic leaves through: its country code and host ("DE · de1.example.net"). Not the action of quitting.</extracomment>
        <translation>Exit</translation>
    </message>
    <message id="cnLogsOff">
        <source>no logs</source>
        <translation>no logs</translation>
    </message>
    <message id="cnLogsOn">
        <source>kept</source>
        <extracomment>Value of the connect screen's "Server logs" row (cnServerLogs) when the server keeps a log of the traffic, shown in the error colour; the opposite of cnLogsOff "no logs".</extracomment>
        <translation>kept</translation>
    </message>
    <message id="cnPing">
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message id="cnPowerLabel">
        <source>Power</source>
        <extracomment>Accessible name of the round power button on the connect screen, which connects or disconnects the tunnel: an action, not the power supply.</extracomment>
        <translation>Power</translation>
    </message>
    <message id="cnProtocol">
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message id="cnServerLogs">
        <source>Server logs</source>
        <translation>Server logs</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="disconnecting">
        <source>Disconnecting...</source>
        <translation>Disconnecting...</translation>
    </message>
    <message id="killSwitchActiveBanner">
        <source>Traffic blocked. Tunnel is off and kill switch is active.</source>
        <translation>Traffic blocked. Tunnel is off and kill switch is active.</translation>
    </message>
    <message id="killSwitchDisable">
        <source>Disable kill switch</source>
        <translation>Disable kill switch</translation>
    </message>
    <message id="killSwitchExplainBody">
        <source>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</source>
        <translation>While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet. To get back online, either connect to a server or temporarily disable the kill switch.</translation>
    </message>
    <message id="killSwitchExplainTitle">
        <source>Kill switch is on</source>
        <translation>Kill switch is on</translation>
    </message>
    <message id="killSwitchTemporaryDisable">
        <source>Disable temporarily</source>
        <translation>Disable temporarily</translation>
    </message>
    <message id="killSwitchTemporaryDisableConfirm">
        <source>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</source>
        <translation>Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings.</translation>
    </message>
    <message id="killSwitchUnarmedBody">
        <source>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect.</source>
        <translation>You turned the kill switch on, but the system refused to arm it, so traffic is not being blocked. Make sure the Korvan service is installed and reconnect.</translation>
    </message>
    <message id="killSwitchUnarmedTitle">
        <source>Kill switch is NOT active</source>
        <translation>Kill switch is NOT active</translation>
    </message>
    <message id="noNetworkPermission">
        <source>Network access is blocked. Allow Korvan in Windows Security → Firewall &amp; network protection.</source>
        <translation>Network access is blocked. Allow Korvan in Windows Security → Firewall &amp; network protection.</translation>
    </message>
    <message id="notConnected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="scanQr">
        <source>Scan QR Code</source>
        <translation>Scan QR Code</translation>
    </message>
    <message id="scanQrInvalid">
        <source>Not a valid Korvan config QR code</source>
        <translation>Not a valid Korvan config QR code</translation>
    </message>
    <message id="scanQrSuccess">
        <source>Server imported from QR code</source>
        <translation>Server imported from QR code</translation>
    </message>
    <message id="setupAssistantCardTitle">
        <source>Setup Assistant</source>
        <translation>Setup Assistant</translation>
    </message>
    <message id="whatDoesItMean">
        <source>What does this mean?</source>
        <translation>What does this mean?</translation>
    </message>
    <message id="naShort">
        <source>n/a</source>
        <translation>n/a</translation>
    </message>
    <message id="reconnectingApply">
        <source>Reconnecting to apply…</source>
        <translation>Reconnecting to apply…</translation>
    </message>
    <message id="rtAddFavorite">
        <source>Add to favorites</source>
        <translation>Add to favorites</translation>
    </message>
    <message id="rtAddRule">
        <source>+ rule</source>
        <translation>+ rule</translation>
    </message>
    <message id="rtAppliesOnConnect">
        <source>%1 — applies on connect</source>
        <translation>%1 — applies on connect</translation>
    </message>
    <message id="rtBlock">
        <source>block</source>
        <translation>block</translation>
    </message>
    <message id="rtBypassesVpn">
        <source>bypasses VPN</source>
        <translation>bypasses VPN</translation>
    </message>
    <message id="rtDirect">
        <source>direct</source>
        <translation>direct</translation>
    </message>
    <message id="rtDirectDomain">
        <source>Direct domain</source>
        <translation>Direct domain</translation>
    </message>
    <message id="rtDirectDomainHint">
        <source>This domain goes straight past the VPN.</source>
        <translation>This domain goes straight past the VPN.</translation>
    </message>
    <message id="rtEditDomain">
        <source>Edit domain</source>
        <translation>Edit domain</translation>
    </message>
    <message id="rtFavorites">
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message id="rtHideServers">
        <source>Hide servers</source>
        <translation>Hide servers</translation>
    </message>
    <message id="rtLaw">
        <source>law</source>
        <extracomment>Subtitle of a server row in the locations list: the city, " · ", this word, a space and the upper-case code of the jurisdiction whose law the server is under ("Frankfurt · law NL"), shown when it differs from the server's country. A jurisdiction, not a rule.</extracomment>
        <translation>law</translation>
    </message>
    <message id="rtLoadLocationsFailed">
        <source>Couldn’t load locations</source>
        <translation>Couldn’t load locations</translation>
    </message>
    <message id="rtNetworkHint">
        <source>Tunnel DNS resolver and IPv6.</source>
        <translation>Tunnel DNS resolver and IPv6.</translation>
    </message>
    <message id="rtNoLocations">
        <source>No locations yet</source>
        <translation>No locations yet</translation>
    </message>
    <message id="rtNoMatches">
        <source>Nothing matches your search</source>
        <translation>Nothing matches your search</translation>
    </message>
    <message id="rtNoRules">
        <source>No rules yet. “+ rule” sends a domain straight past the VPN.</source>
        <translation>No rules yet. “+ rule” sends a domain straight past the VPN.</translation>
    </message>
    <message id="rtPickHint">
        <source>Choose a country — we pick a fast server. Expand to choose one manually.</source>
        <translation>Choose a country — we pick a fast server. Expand to choose one manually.</translation>
    </message>
    <message id="rtPickHintPro">
        <source>Choose a country — we pick a fast server. Expand to choose one manually (Pro).</source>
        <translation>Choose a country — we pick a fast server. Expand to choose one manually (Pro).</translation>
    </message>
    <message id="rtPinging">
        <source>Pinging…</source>
        <translation>Pinging…</translation>
    </message>
    <message id="rtRecommended">
        <source>· recommended</source>
        <translation>· recommended</translation>
    </message>
    <message id="rtRefreshPings">
        <source>Refresh pings</source>
        <translation>Refresh pings</translation>
    </message>
    <message id="rtRemoveFavorite">
        <source>Remove from favorites</source>
        <translation>Remove from favorites</translation>
    </message>
    <message id="rtRules">
        <source>Rules</source>
        <translation>Rules</translation>
    </message>
    <message id="rtSearchHint">
        <source>Search countries, cities, servers</source>
        <translation>Search countries, cities, servers</translation>
    </message>
    <message id="rtShowServers">
        <source>Show servers</source>
        <translation>Show servers</translation>
    </message>
    <message id="rtTabLocations">
        <source>Locations</source>
        <translation>Locations</translation>
    </message>
    <message id="rtTabPolicies">
        <source>Policies</source>
        <translation>Policies</translation>
    </message>
    <message id="rtTrafficRulesBody">
        <source>What goes via VPN, direct, or blocked. Rest is auto.</source>
        <extracomment>Follows rtTrafficRulesTitle ("Traffic rules. ", bold) on the same line of the Policies view's explanation card; nothing comes after it. VPN, direct and blocked are the verdicts a rule can give; "auto" means the rest is decided automatically.</extracomment>
        <translation>What goes via VPN, direct, or blocked. Rest is auto.</translation>
    </message>
    <message id="rtTrafficRulesTitle">
        <source>Traffic rules. </source>
        <extracomment>Bold start of the explanation card of the Policies view; rtTrafficRulesBody follows on the same line in regular type, so end it as your language runs on into the next sentence (the English ends with a space). Nothing comes before it.</extracomment>
        <translation>Traffic rules. </translation>
    </message>
    <message id="rtVerdictVpn">
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message id="rtViaVpn">
        <source>via VPN</source>
        <translation>via VPN</translation>
    </message>
    <message id="rtWePickFastest">
        <source>We pick the fastest node</source>
        <translation>We pick the fastest node</translation>
    </message>
    <message id="ruleAppliedLive">
        <source>Rule applied</source>
        <translation>Rule applied</translation>
    </message>
    <message id="countryAE">
        <source>UAE</source>
        <translation>UAE</translation>
    </message>
    <message id="countryAM">
        <source>Armenia</source>
        <translation>Armenia</translation>
    </message>
    <message id="countryAR">
        <source>Argentina</source>
        <translation>Argentina</translation>
    </message>
    <message id="countryAT">
        <source>Austria</source>
        <translation>Austria</translation>
    </message>
    <message id="countryAU">
        <source>Australia</source>
        <translation>Australia</translation>
    </message>
    <message id="countryAZ">
        <source>Azerbaijan</source>
        <translation>Azerbaijan</translation>
    </message>
    <message id="countryBE">
        <source>Belgium</source>
        <translation>Belgium</translation>
    </message>
    <message id="countryBG">
        <source>Bulgaria</source>
        <translation>Bulgaria</translation>
    </message>
    <message id="countryBR">
        <source>Brazil</source>
        <translation>Brazil</translation>
    </message>
    <message id="countryBY">
        <source>Belarus</source>
        <translation>Belarus</translation>
    </message>
    <message id="countryCA">
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message id="countryCH">
        <source>Switzerland</source>
        <translation>Switzerland</translation>
    </message>
    <message id="countryCL">
        <source>Chile</source>
        <translation>Chile</translation>
    </message>
    <message id="countryCO">
        <source>Colombia</source>
        <translation>Colombia</translation>
    </message>
    <message id="countryCZ">
        <source>Czechia</source>
        <translation>Czechia</translation>
    </message>
    <message id="countryDE">
        <source>Germany</source>
        <translation>Germany</translation>
    </message>
    <message id="countryDK">
        <source>Denmark</source>
        <translation>Denmark</translation>
    </message>
    <message id="countryEE">
        <source>Estonia</source>
        <translation>Estonia</translation>
    </message>
    <message id="countryEG">
        <source>Egypt</source>
        <translation>Egypt</translation>
    </message>
    <message id="countryES">
        <source>Spain</source>
        <translation>Spain</translation>
    </message>
    <message id="countryFI">
        <source>Finland</source>
        <translation>Finland</translation>
    </message>
    <message id="countryFR">
        <source>France</source>
        <translation>France</translation>
    </message>
    <message id="countryGB">
        <source>United Kingdom</source>
        <translation>United Kingdom</translation>
    </message>
    <message id="countryGE">
        <source>Georgia</source>
        <translation>Georgia</translation>
    </message>
    <message id="countryGR">
        <source>Greece</source>
        <translation>Greece</translation>
    </message>
    <message id="countryHK">
        <source>Hong Kong</source>
        <translation>Hong Kong</translation>
    </message>
    <message id="countryHR">
        <source>Croatia</source>
        <translation>Croatia</translation>
    </message>
    <message id="countryHU">
        <source>Hungary</source>
        <translation>Hungary</translation>
    </message>
    <message id="countryID">
        <source>Indonesia</source>
        <translation>Indonesia</translation>
    </message>
    <message id="countryIE">
        <source>Ireland</source>
        <translation>Ireland</translation>
    </message>
    <message id="countryIL">
        <source>Israel</source>
        <translation>Israel</translation>
    </message>
    <message id="countryIN">
        <source>India</source>
        <translation>India</translation>
    </message>
    <message id="countryIR">
        <source>Iran</source>
        <translation>Iran</translation>
    </message>
    <message id="countryIT">
        <source>Italy</source>
        <translation>Italy</translation>
    </message>
    <message id="countryJP">
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message id="countryKR">
        <source>South Korea</source>
        <translation>South Korea</translation>
    </message>
    <message id="countryKZ">
        <source>Kazakhstan</source>
        <translation>Kazakhstan</translation>
    </message>
    <message id="countryLT">
        <source>Lithuania</source>
        <translation>Lithuania</translation>
    </message>
    <message id="countryLU">
        <source>Luxembourg</source>
        <translation>Luxembourg</translation>
    </message>
    <message id="countryLV">
        <source>Latvia</source>
        <translation>Latvia</translation>
    </message>
    <message id="countryMD">
        <source>Moldova</source>
        <translation>Moldova</translation>
    </message>
    <message id="countryMX">
        <source>Mexico</source>
        <translation>Mexico</translation>
    </message>
    <message id="countryMY">
        <source>Malaysia</source>
        <translation>Malaysia</translation>
    </message>
    <message id="countryNL">
        <source>Netherlands</source>
        <translation>Netherlands</translation>
    </message>
    <message id="countryNO">
        <source>Norway</source>
        <translation>Norway</translation>
    </message>
    <message id="countryNZ">
        <source>New Zealand</source>
        <translation>New Zealand</translation>
    </message>
    <message id="countryPH">
        <source>Philippines</source>
        <translation>Philippines</translation>
    </message>
    <message id="countryPL">
        <source>Poland</source>
        <translation>Poland</translation>
    </message>
    <message id="countryPT">
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message id="countryRO">
        <source>Romania</source>
        <translation>Romania</translation>
    </message>
    <message id="countryRS">
        <source>Serbia</source>
        <translation>Serbia</translation>
    </message>
    <message id="countryRU">
        <source>Russia</source>
        <translation>Russia</translation>
    </message>
    <message id="countrySA">
        <source>Saudi Arabia</source>
        <translation>Saudi Arabia</translation>
    </message>
    <message id="countrySE">
        <source>Sweden</source>
        <translation>Sweden</translation>
    </message>
    <message id="countrySG">
        <source>Singapore</source>
        <translation>Singapore</translation>
    </message>
    <message id="countrySI">
        <source>Slovenia</source>
        <translation>Slovenia</translation>
    </message>
    <message id="countrySK">
        <source>Slovakia</source>
        <translation>Slovakia</translation>
    </message>
    <message id="countryTH">
        <source>Thailand</source>
        <translation>Thailand</translation>
    </message>
    <message id="countryTR">
        <source>Turkey</source>
        <translation>Turkey</translation>
    </message>
    <message id="countryTW">
        <source>Taiwan</source>
        <translation>Taiwan</translation>
    </message>
    <message id="countryUA">
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message id="countryUS">
        <source>United States</source>
        <translation>United States</translation>
    </message>
    <message id="countryVN">
        <source>Vietnam</source>
        <translation>Vietnam</translation>
    </message>
    <message id="countryZA">
        <source>South Africa</source>
        <translation>South Africa</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="advanced">
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="autoConnect">
        <source>Auto-connect</source>
        <translation>Auto-connect</translation>
    </message>
    <message id="autoConnectDesc">
        <source>Connect automatically when app starts</source>
        <translation>Connect automatically when app starts</translation>
    </message>
    <message id="autostart">
        <source>Start with Windows</source>
        <translation>Start with Windows</translation>
    </message>
    <message id="autostartDesc">
        <source>Start Korvan when you sign in to Windows</source>
        <translation>Start Korvan when you sign in to Windows</translation>
    </message>
    <message id="connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="diagnostics">
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message id="disableIPv6">
        <source>Disable IPv6</source>
        <translation>Disable IPv6</translation>
    </message>
    <message id="disableIPv6Desc">
        <source>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</source>
        <translation>SOCKS is IPv4-only; without this IPv6 leaks around the tunnel</translation>
    </message>
    <message id="disableIPv6LockedHint">
        <source>Disconnect the tunnel to change this</source>
        <translation>Disconnect the tunnel to change this</translation>
    </message>
    <message id="dns">
        <source>DNS</source>
        <translation>DNS</translation>
    </message>
    <message id="dnsAdguard">
        <source>AdGuard (94.140.14.14) — ads + trackers</source>
        <translation>AdGuard (94.140.14.14) — ads + trackers</translation>
    </message>
    <message id="dnsCloudflare">
        <source>Cloudflare (1.1.1.1)</source>
        <translation>Cloudflare (1.1.1.1)</translation>
    </message>
    <message id="dnsCustom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="dnsCustomHint">
        <source>IP address, e.g. 1.1.1.1</source>
        <translation>IP address, e.g. 1.1.1.1</translation>
    </message>
    <message id="dnsDesc">
        <source>DNS server for name resolution</source>
        <translation>DNS server for name resolution</translation>
    </message>
    <message id="dnsGoogle">
        <source>Google (8.8.8.8)</source>
        <translation>Google (8.8.8.8)</translation>
    </message>
    <message id="dnsQuad9">
        <source>Quad9 (9.9.9.9) — malware filter</source>
        <translation>Quad9 (9.9.9.9) — malware filter</translation>
    </message>
    <message id="fingerprintOverride">
        <source>TLS fingerprint</source>
        <translation>TLS fingerprint</translation>
    </message>
    <message id="fingerprintOverrideAuto">
        <source>Auto (use server pool)</source>
        <translation>Auto (use server pool)</translation>
    </message>
    <message id="fingerprintOverrideTitle">
        <source>Force browser fingerprint</source>
        <translation>Force browser fingerprint</translation>
    </message>
    <message id="helpAppLockBody">
        <source>Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</source>
        <translation>Requires a PIN or Windows Hello to open Korvan and access your servers, so someone with physical access to your device can't enable the VPN as you.</translation>
    </message>
    <message id="helpAppLockWhen">
        <source>Enable on shared devices or when you want a second factor before connecting to a sensitive server.</source>
        <translation>Enable on shared devices or when you want a second factor before connecting to a sensitive server.</translation>
    </message>
    <message id="helpAutoConnectBody">
        <source>When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time.</source>
        <translation>When enabled, Korvan connects to your last server automatically as soon as the app starts. Otherwise you click Connect manually each time.</translation>
    </message>
    <message id="helpAutoConnectWhen">
        <source>Turn on if you always want VPN active. Turn off if you start the app to control sessions manually.</source>
        <translation>Turn on if you always want VPN active. Turn off if you start the app to control sessions manually.</translation>
    </message>
    <message id="helpAutostartBody">
        <source>Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps.</source>
        <translation>Launches Korvan in the background when your computer boots, so the tunnel is ready before you open any apps.</translation>
    </message>
    <message id="helpAutostartWhen">
        <source>Enable on a personal device you always want protected. Disable on shared/work machines.</source>
        <translation>Enable on a personal device you always want protected. Disable on shared/work machines.</translation>
    </message>
    <message id="helpDisableIpv6Body">
        <source>Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC.</source>
        <translation>Turns IPv6 off system-wide while the tunnel runs. The tunnel is IPv4-only, so IPv6 traffic would otherwise leak around it via Happy Eyeballs / WebRTC.</translation>
    </message>
    <message id="helpDisableIpv6When">
        <source>Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk.</source>
        <translation>Keep enabled (default). Disable only if you're on an IPv6-only network and accept the leak risk.</translation>
    </message>
    <message id="helpDnsBody">
        <source>DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour.</source>
        <translation>DNS turns domain names like example.com into IP addresses. Different providers have different speeds, privacy policies, and blocking behaviour.</translation>
    </message>
    <message id="helpDnsWhen">
        <source>Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver.</source>
        <translation>Cloudflare/Google for speed; Quad9 for malware blocking; AdGuard for ads + trackers; Custom if you have your own resolver.</translation>
    </message>
    <message id="helpKillSwitchBody">
        <source>Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback.</source>
        <translation>Blocks new outgoing connections from this app while the tunnel is down. In TUN mode the virtual interface stays up so apps keep routing into a dead tunnel and packets drop. No system mutation — clean rollback.</translation>
    </message>
    <message id="helpKillSwitchWhen">
        <source>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</source>
        <translation>Keep on for protection during the brief reconnect windows. Most users should always have this enabled.</translation>
    </message>
    <message id="helpSystemKillSwitchBody">
        <source>Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights.</source>
        <translation>Engages a system-level firewall (the Windows Filtering Platform) that blocks every outbound packet except those going to the VPN edge server, your local network and the chosen DNS server. Survives app crashes; requires administrator rights.</translation>
    </message>
    <message id="helpSystemKillSwitchWhen">
        <source>Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline.</source>
        <translation>Enable for the strongest leak protection — useful with P2P/torrent clients, raw-socket apps, or any app that ignores system proxy settings. Disabled by default because a stuck firewall would leave you offline.</translation>
    </message>
    <message id="helpTlsFingerprintBody">
        <source>Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override.</source>
        <translation>Korvan mimics a real browser's TLS ClientHello so the tunnel looks like normal HTTPS to deep packet inspection. By default we match Chrome; you can pin a specific browser/version override.</translation>
    </message>
    <message id="helpTlsFingerprintWhen">
        <source>Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape.</source>
        <translation>Leave on default. Override only if you suspect specific DPI middleboxes are fingerprinting our Chrome shape.</translation>
    </message>
    <message id="helpVpnModeBody">
        <source>TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers).</source>
        <translation>TUN mode routes every app's traffic through the tunnel via a virtual network interface. SOCKS5 mode only routes apps that explicitly support a SOCKS proxy (typically browsers).</translation>
    </message>
    <message id="helpVpnModeWhen">
        <source>Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5.</source>
        <translation>Leave on TUN unless you specifically want only certain apps tunneled and they support SOCKS5.</translation>
    </message>
    <message id="helpWhenToEnable">
        <source>When to enable</source>
        <translation>When to enable</translation>
    </message>
    <message id="helpButtonName">
        <source>Help: %1</source>
        <extracomment>Accessible name of the help button beside a setting; %1 is the setting's name.</extracomment>
        <translation>Help: %1</translation>
    </message>
    <message id="killSwitch">
        <source>Kill Switch</source>
        <translation>Kill Switch</translation>
    </message>
    <message id="killSwitchDesc">
        <source>Block traffic if tunnel disconnects</source>
        <translation>Block traffic if tunnel disconnects</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="languageSystem">
        <source>System</source>
        <extracomment>Language tile and picker: the choice that follows the operating system's language.</extracomment>
        <translation>System</translation>
    </message>
    <message id="licenses">
        <source>Licenses</source>
        <translation>Licenses</translation>
    </message>
    <message id="network">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="systemKillSwitch">
        <source>System Kill Switch</source>
        <translation>System Kill Switch</translation>
    </message>
    <message id="systemKillSwitchDesc">
        <source>Windows firewall rules block all non-tunnel traffic (administrator rights required)</source>
        <translation>Windows firewall rules block all non-tunnel traffic (administrator rights required)</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="themeAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="themeDark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="themeLight">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="vpnMode">
        <source>VPN Mode</source>
        <translation>VPN Mode</translation>
    </message>
    <message id="vpnModeDesc">
        <source>Route all system traffic through tunnel</source>
        <translation>Route all system traffic through tunnel</translation>
    </message>
    <message id="wizardAutoConnectBody">
        <source>If on, Korvan reconnects to your last-used server as soon as you launch the app.</source>
        <translation>If on, Korvan reconnects to your last-used server as soon as you launch the app.</translation>
    </message>
    <message id="wizardAutoConnectNo">
        <source>No — I'll click Connect myself</source>
        <translation>No — I'll click Connect myself</translation>
    </message>
    <message id="wizardAutoConnectTitle">
        <source>Connect automatically when Korvan opens?</source>
        <translation>Connect automatically when Korvan opens?</translation>
    </message>
    <message id="wizardAutoConnectYes">
        <source>Yes — connect on launch</source>
        <translation>Yes — connect on launch</translation>
    </message>
    <message id="wizardAutostartBody">
        <source>Korvan will run in the background and reconnect to your last server without you having to open it.</source>
        <translation>Korvan will run in the background and reconnect to your last server without you having to open it.</translation>
    </message>
    <message id="wizardAutostartNo">
        <source>No — I'll launch it manually</source>
        <translation>No — I'll launch it manually</translation>
    </message>
    <message id="wizardAutostartTitle">
        <source>Launch Korvan when your computer starts?</source>
        <translation>Launch Korvan when your computer starts?</translation>
    </message>
    <message id="wizardAutostartYes">
        <source>Yes — launch at startup</source>
        <translation>Yes — launch at startup</translation>
    </message>
    <message id="wizardBack">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="wizardDnsAdguard">
        <source>AdGuard — blocks ads and trackers</source>
        <translation>AdGuard — blocks ads and trackers</translation>
    </message>
    <message id="wizardDnsBody">
        <source>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</source>
        <translation>DNS turns names into IP addresses. Different providers have different privacy and blocking behaviour. You can change this any time.</translation>
    </message>
    <message id="wizardDnsCloudflare">
        <source>Cloudflare — fast, no logs</source>
        <translation>Cloudflare — fast, no logs</translation>
    </message>
    <message id="wizardDnsGoogle">
        <source>Google — maximum compatibility</source>
        <translation>Google — maximum compatibility</translation>
    </message>
    <message id="wizardDnsQuad9">
        <source>Quad9 — blocks malware and phishing</source>
        <translation>Quad9 — blocks malware and phishing</translation>
    </message>
    <message id="wizardDnsTitle">
        <source>Pick a DNS provider</source>
        <translation>Pick a DNS provider</translation>
    </message>
    <message id="wizardDoneBody">
        <source>Your settings are saved. You can re-run this assistant any time from the main screen.</source>
        <translation>Your settings are saved. You can re-run this assistant any time from the main screen.</translation>
    </message>
    <message id="wizardDoneApply">
        <source>Select Done to apply these settings. You can re-run this assistant any time from the main screen.</source>
        <translation>Select Done to apply these settings. You can re-run this assistant any time from the main screen.</translation>
    </message>
    <message id="wizardDoneNothing">
        <source>You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen.</source>
        <translation>You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen.</translation>
    </message>
    <message id="wizardDoneTitle">
        <source>All set</source>
        <translation>All set</translation>
    </message>
    <message id="wizardNext">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="wizardRegionBody">
        <source>We'll pick the safest defaults for your environment. You can always change them later in Settings.</source>
        <translation>We'll pick the safest defaults for your environment. You can always change them later in Settings.</translation>
    </message>
    <message id="wizardRegionRestrictive">
        <source>Russia, Iran, China or another restrictive region</source>
        <translation>Russia, Iran, China or another restrictive region</translation>
    </message>
    <message id="wizardRegionRestrictiveHint">
        <source>Enables the system kill switch and disables IPv6 for extra leak protection.</source>
        <translation>Enables the system kill switch and disables IPv6 for extra leak protection.</translation>
    </message>
    <message id="wizardRegionStandard">
        <source>Anywhere else</source>
        <translation>Anywhere else</translation>
    </message>
    <message id="wizardRegionStandardHint">
        <source>Uses balanced defaults.</source>
        <translation>Uses balanced defaults.</translation>
    </message>
    <message id="wizardRegionTitle">
        <source>Where will you use this VPN?</source>
        <translation>Where will you use this VPN?</translation>
    </message>
    <message id="wizardSkip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="wizardStep">
        <source>Step %1 of %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="wizardWifiBody">
        <source>Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</source>
        <translation>Public networks can intercept traffic. The kill switch blocks app traffic the moment the tunnel drops so nothing leaks while it reconnects.</translation>
    </message>
    <message id="wizardWifiNo">
        <source>No — leave it off</source>
        <translation>No — leave it off</translation>
    </message>
    <message id="wizardWifiTitle">
        <source>Do you often connect from public WiFi?</source>
        <translation>Do you often connect from public WiFi?</translation>
    </message>
    <message id="wizardWifiYes">
        <source>Yes — enable the kill switch</source>
        <translation>Yes — enable the kill switch</translation>
    </message>
    <message id="logsNotFound">
        <source>No log file found at:
%1</source>
        <extracomment>Log viewer, shown centred when there is no core log; %1 is the path looked at, empty when the data folder is unknown.</extracomment>
        <translation>No log file found at:
%1</translation>
    </message>
    <message id="logsFileEmpty">
        <source>The log is empty.</source>
        <extracomment>Log viewer, shown centred when the core log exists but holds no line (after Clear).</extracomment>
        <translation>The log is empty.</translation>
    </message>
    <message id="logsReadError">
        <source>Error reading logs: %1</source>
        <extracomment>Log viewer, shown in place of the log when it cannot be read; %1 is the system's reason.</extracomment>
        <translation>Error reading logs: %1</translation>
    </message>
    <message id="logsRefresh">
        <source>Refresh</source>
        <extracomment>Log viewer, the tooltip of the button that reads the log again.</extracomment>
        <translation>Refresh</translation>
    </message>
    <message id="emailAlreadyRegistered">
        <source>This email is already registered</source>
        <translation>This email is already registered</translation>
    </message>
    <message id="errDeviceLimit">
        <source>This device already has an account. Sign in to it instead.</source>
        <translation>This device already has an account. Sign in to it instead.</translation>
    </message>
    <message id="errHandoffExpired">
        <source>This code has expired or was already used. Ask the bot for a new one.</source>
        <translation>This code has expired or was already used. Ask the bot for a new one.</translation>
    </message>
    <message id="errInvalidCredentials">
        <source>Wrong email or password.</source>
        <translation>Wrong email or password.</translation>
    </message>
    <message id="errLoginFailedGeneric">
        <source>Login failed: %1</source>
        <translation>Login failed: %1</translation>
    </message>
    <message id="errNetworkError">
        <source>Can't reach the server. Check your connection.</source>
        <translation>Can't reach the server. Check your connection.</translation>
    </message>
    <message id="errServerError">
        <source>Server error. Please try again in a moment.</source>
        <translation>Server error. Please try again in a moment.</translation>
    </message>
    <message id="errServerUnreachable">
        <source>Server not reachable — check your connection.</source>
        <translation>Server not reachable — check your connection.</translation>
    </message>
    <message id="errSessionExpired">
        <source>Session expired. Sign in again.</source>
        <translation>Session expired. Sign in again.</translation>
    </message>
    <message id="errUnexpectedError">
        <source>Something went wrong. Please try again.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="hidePassword">
        <source>Hide password</source>
        <translation>Hide password</translation>
    </message>
    <message id="keyringSignInAnyway">
        <source>Sign in anyway</source>
        <translation>Sign in anyway</translation>
    </message>
    <message id="keyringWaiting">
        <source>Waiting for the system keyring…</source>
        <translation>Waiting for the system keyring…</translation>
    </message>
    <message id="lgEmailInvalid">
        <source>Enter a valid email address</source>
        <translation>Enter a valid email address</translation>
    </message>
    <message id="lgFieldRequired">
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message id="lgGoogleSignInFailed">
        <source>Couldn't sign in with Google</source>
        <translation>Couldn't sign in with Google</translation>
    </message>
    <message id="lgOtherWays">
        <source>Other ways</source>
        <translation>Other ways</translation>
    </message>
    <message id="lgPassphrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="lgScanQr">
        <source>Scan QR</source>
        <translation>Scan QR</translation>
    </message>
    <message id="passwordTooWeak">
        <source>Password must be at least 8 characters</source>
        <translation>Password must be at least 8 characters</translation>
    </message>
    <message id="showPassword">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="signIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="signUpDividerOr">
        <source>or</source>
        <translation>or</translation>
    </message>
    <message id="signUpEmailButton">
        <source>Create account</source>
        <translation>Create account</translation>
    </message>
    <message id="tabSignIn">
        <source>Sign in</source>
        <translation>Sign in</translation>
    </message>
    <message id="tabSignUp">
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message id="passphraseBothCopied">
        <source>Account number and passphrase copied</source>
        <translation>Account number and passphrase copied</translation>
    </message>
    <message id="passphraseCopyBoth">
        <source>Copy both</source>
        <translation>Copy both</translation>
    </message>
    <message id="passphraseDownload">
        <source>Save as file</source>
        <translation>Save as file</translation>
    </message>
    <message id="passphraseFileBody">
        <source>Korvan — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen.</source>
        <translation>Korvan — anonymous account

Account number: %1
Passphrase: %2

Keep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen.</translation>
    </message>
    <message id="passphraseFileSaved">
        <source>Saved to %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message id="passphraseFileSaveFailed">
        <source>Could not save file: %1</source>
        <translation>Could not save file: %1</translation>
    </message>
    <message id="pliIntro">
        <source>Enter your account number and passphrase.</source>
        <translation>Enter your account number and passphrase.</translation>
    </message>
    <message id="pliInvalidCredentials">
        <source>Invalid number or passphrase</source>
        <translation>Invalid number or passphrase</translation>
    </message>
    <message id="pliLoginFailed">
        <source>Sign-in failed (%1)</source>
        <translation>Sign-in failed (%1)</translation>
    </message>
    <message id="pliTitle">
        <source>Sign in with passphrase</source>
        <translation>Sign in with passphrase</translation>
    </message>
    <message id="psuAccountNumber">
        <source>Account number</source>
        <translation>Account number</translation>
    </message>
    <message id="psuAppBarTitle">
        <source>Anonymous account</source>
        <translation>Anonymous account</translation>
    </message>
    <message id="psuContinue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="psuErrorDeviceLimit">
        <source>This device already has an account — sign in to it.</source>
        <translation>This device already has an account — sign in to it.</translation>
    </message>
    <message id="psuErrorGeneric">
        <source>Failed to create account (%1)</source>
        <translation>Failed to create account (%1)</translation>
    </message>
    <message id="psuErrorNetwork">
        <source>No connection to the server</source>
        <translation>No connection to the server</translation>
    </message>
    <message id="psuErrorServer">
        <source>Server error, please try again later</source>
        <translation>Server error, please try again later</translation>
    </message>
    <message id="psuErrorServerUrlMissing">
        <source>Server is not configured</source>
        <translation>Server is not configured</translation>
    </message>
    <message id="psuGenerate">
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message id="psuIntroBody">
        <source>We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity.</source>
        <translation>We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity.</translation>
    </message>
    <message id="psuIntroTitle">
        <source>Create an anonymous account</source>
        <translation>Create an anonymous account</translation>
    </message>
    <message id="psuIntroWarning">
        <source>If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel.</source>
        <translation>If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel.</translation>
    </message>
    <message id="psuPassphrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="psuSavedCheckbox">
        <source>I have saved the account number and passphrase in a safe place</source>
        <translation>I have saved the account number and passphrase in a safe place</translation>
    </message>
    <message id="psuSaveHeadline">
        <source>SAVE THIS INFORMATION</source>
        <translation>SAVE THIS INFORMATION</translation>
    </message>
    <message id="psuSaveSubtitle">
        <source>This is the only time you will see them.</source>
        <translation>This is the only time you will see them.</translation>
    </message>
    <message id="qrApproveLoginBody">
        <source>A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access.</source>
        <translation>A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access.</translation>
    </message>
    <message id="qrApproveLoginConfirm">
        <source>Approve</source>
        <translation>Approve</translation>
    </message>
    <message id="qrApproveLoginTitle">
        <source>Approve sign-in?</source>
        <translation>Approve sign-in?</translation>
    </message>
    <message id="qrApproveNeedLogin">
        <source>Sign in on this device first to approve a QR sign-in</source>
        <translation>Sign in on this device first to approve a QR sign-in</translation>
    </message>
    <message id="qrApproveNonceHint">
        <source>If you didn't ask another device to sign in just now, cancel.</source>
        <translation>If you didn't ask another device to sign in just now, cancel.</translation>
    </message>
    <message id="qrApproveSuccess">
        <source>Sign-in approved</source>
        <translation>Sign-in approved</translation>
    </message>
    <message id="qrLoginCountdown">
        <source>Expires in %1s</source>
        <translation>Expires in %1s</translation>
    </message>
    <message id="qrLoginErrorBody">
        <source>Check your internet connection and try again.</source>
        <translation>Check your internet connection and try again.</translation>
    </message>
    <message id="qrLoginErrorTitle">
        <source>Couldn't start QR sign-in</source>
        <translation>Couldn't start QR sign-in</translation>
    </message>
    <message id="qrLoginExpiredBody">
        <source>The code timed out. Generate a fresh one and scan it from your other device.</source>
        <translation>The code timed out. Generate a fresh one and scan it from your other device.</translation>
    </message>
    <message id="qrLoginExpiredTitle">
        <source>QR code expired</source>
        <translation>QR code expired</translation>
    </message>
    <message id="qrLoginExplain">
        <source>On a phone where you're already signed in, scan this code to sign this device in.</source>
        <translation>On a phone where you're already signed in, scan this code to sign this device in.</translation>
    </message>
    <message id="qrLoginRefresh">
        <source>New QR code</source>
        <translation>New QR code</translation>
    </message>
    <message id="qrLoginRejectedBody">
        <source>This QR code was issued to a different device. Generate a new one here and try again.</source>
        <translation>This QR code was issued to a different device. Generate a new one here and try again.</translation>
    </message>
    <message id="qrLoginRejectedTitle">
        <source>Sign-in rejected</source>
        <translation>Sign-in rejected</translation>
    </message>
    <message id="qrLoginTitle">
        <source>Sign in via QR</source>
        <translation>Sign in via QR</translation>
    </message>
    <message id="qrLoginUnsupportedBack">
        <source>Back to sign-in</source>
        <translation>Back to sign-in</translation>
    </message>
    <message id="qrLoginUnsupportedBody">
        <source>This server doesn't have QR sign-in enabled. Use email and password instead.</source>
        <translation>This server doesn't have QR sign-in enabled. Use email and password instead.</translation>
    </message>
    <message id="qrLoginUnsupportedTitle">
        <source>QR sign-in not available</source>
        <translation>QR sign-in not available</translation>
    </message>
    <message id="qrLoginWaitingHint">
        <source>Waiting for approval…</source>
        <translation>Waiting for approval…</translation>
    </message>
    <message id="scanQrHint">
        <source>Point camera at a Korvan QR code</source>
        <translation>Point camera at a Korvan QR code</translation>
    </message>
    <message id="accAccountId">
        <source>Account ID</source>
        <translation>Account ID</translation>
    </message>
    <message id="accAccountLabel">
        <source>Account %1</source>
        <translation>Account %1</translation>
    </message>
    <message id="accCallSupportNumber">
        <source>Give this number when contacting support</source>
        <translation>Give this number when contacting support</translation>
    </message>
    <message id="accLinkedMethods">
        <source>Linked: %1</source>
        <translation>Linked: %1</translation>
    </message>
    <message id="accManageLoginMethods">
        <source>Manage login methods</source>
        <translation>Manage login methods</translation>
    </message>
    <message id="accNoLoginMethods">
        <source>No linked login methods</source>
        <translation>No linked login methods</translation>
    </message>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="accPassphrase">
        <source>passphrase</source>
        <translation>passphrase</translation>
    </message>
    <message id="amActionFailed">
        <source>Action failed (%1)</source>
        <translation>Action failed (%1)</translation>
    </message>
    <message id="amAuthError">
        <source>Authorization error: %1</source>
        <translation>Authorization error: %1</translation>
    </message>
    <message id="amDetachEmailBody">
        <source>Recovery by email will stop working. Make sure you still have at least one login method.</source>
        <translation>Recovery by email will stop working. Make sure you still have at least one login method.</translation>
    </message>
    <message id="amDetachEmailTitle">
        <source>Delete email and password?</source>
        <translation>Delete email and password?</translation>
    </message>
    <message id="amDetachPassphraseBody">
        <source>After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method.</source>
        <translation>After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method.</translation>
    </message>
    <message id="amDetachPassphraseTitle">
        <source>Delete passphrase?</source>
        <translation>Delete passphrase?</translation>
    </message>
    <message id="amEmailDeleted">
        <source>Email deleted</source>
        <translation>Email deleted</translation>
    </message>
    <message id="amEmailLabel">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="amEmailLinkedCheckInbox">
        <source>Email linked. Check your inbox to confirm.</source>
        <translation>Email linked. Check your inbox to confirm.</translation>
    </message>
    <message id="amEmailPassword">
        <source>Email + password</source>
        <translation>Email + password</translation>
    </message>
    <message id="amEmailTaken">
        <source>This email is already linked to another account</source>
        <translation>This email is already linked to another account</translation>
    </message>
    <message id="amIntro">
        <source>Each account can have several login methods. At least one must always be linked.</source>
        <translation>Each account can have several login methods. At least one must always be linked.</translation>
    </message>
    <message id="amInvalidEmail">
        <source>Enter a valid email</source>
        <translation>Enter a valid email</translation>
    </message>
    <message id="amIveSaved">
        <source>I've saved it</source>
        <translation>I've saved it</translation>
    </message>
    <message id="amLastAuthMethod">
        <source>This is your only login method — link another one first</source>
        <translation>This is your only login method — link another one first</translation>
    </message>
    <message id="amLink">
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message id="amLinked">
        <source>Linked</source>
        <translation>Linked</translation>
    </message>
    <message id="amLinkEmailTitle">
        <source>Link email</source>
        <translation>Link email</translation>
    </message>
    <message id="amLinkViaGoogleSignin">
        <source>Link via the Google sign-in screen</source>
        <translation>Link via the Google sign-in screen</translation>
    </message>
    <message id="amPassphrase">
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message id="amPassphraseDeleted">
        <source>Passphrase deleted</source>
        <translation>Passphrase deleted</translation>
    </message>
    <message id="amPassphraseDisclosureBody">
        <source>This is the only time you will see it. Write it down somewhere safe.</source>
        <translation>This is the only time you will see it. Write it down somewhere safe.</translation>
    </message>
    <message id="amPasswordLabel">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="amPasswordTooShort">
        <source>At least 8 characters</source>
        <translation>At least 8 characters</translation>
    </message>
    <message id="amSavePassphraseTitle">
        <source>Save the passphrase</source>
        <translation>Save the passphrase</translation>
    </message>
    <message id="amTitle">
        <source>Login methods</source>
        <translation>Login methods</translation>
    </message>
    <message id="deleteAccount">
        <source>Delete account</source>
        <translation>Delete account</translation>
    </message>
    <message id="deleteAccountConfirmBody">
        <source>Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it.</source>
        <translation>Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it.</translation>
    </message>
    <message id="deleteAccountConfirmTitle">
        <source>Delete this account?</source>
        <translation>Delete this account?</translation>
    </message>
    <message id="deleteAccountDesc">
        <source>Permanently, with no way back</source>
        <translation>Permanently, with no way back</translation>
    </message>
    <message id="deleteAccountFailed">
        <source>Could not delete the account. Nothing was changed — try again.</source>
        <translation>Could not delete the account. Nothing was changed — try again.</translation>
    </message>
    <message id="signOut">
        <source>Sign out</source>
        <translation>Sign out</translation>
    </message>
    <message id="signOutConfirmBody">
        <source>You'll need to sign in again to use the tunnel.</source>
        <translation>You'll need to sign in again to use the tunnel.</translation>
    </message>
    <message id="signOutConfirmTitle">
        <source>Sign out?</source>
        <translation>Sign out?</translation>
    </message>
    <message id="syncedJustNow">
        <source>Synced just now</source>
        <translation>Synced just now</translation>
    </message>
    <message id="syncFailed">
        <source>Sync failed</source>
        <translation>Sync failed</translation>
    </message>
    <message id="syncing">
        <source>Syncing…</source>
        <translation>Syncing…</translation>
    </message>
    <message id="syncNow">
        <source>Sync now</source>
        <translation>Sync now</translation>
    </message>
    <message id="deviceCountLabel" numerus="yes">
        <source>%n devices</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message id="deviceNone">
        <source>No devices yet — start the tunnel to register this one here.</source>
        <translation>No devices yet — start the tunnel to register this one here.</translation>
    </message>
    <message id="deviceRevokeBody">
        <source>The record for %1 will be removed; the next connection will re-register it.</source>
        <translation>The record for %1 will be removed; the next connection will re-register it.</translation>
    </message>
    <message id="deviceRevokeConfirm">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="deviceRevokeFailed">
        <source>Couldn't remove device</source>
        <translation>Couldn't remove device</translation>
    </message>
    <message id="deviceRevokeSuccess">
        <source>Device removed</source>
        <translation>Device removed</translation>
    </message>
    <message id="deviceRevokeTitle">
        <source>Remove this device?</source>
        <translation>Remove this device?</translation>
    </message>
    <message id="deviceUnknown">
        <source>Unnamed device</source>
        <translation>Unnamed device</translation>
    </message>
    <message id="myDevices">
        <source>My devices</source>
        <translation>My devices</translation>
    </message>
    <message id="myDevicesDesc">
        <source>Devices that have connected through the tunnel</source>
        <translation>Devices that have connected through the tunnel</translation>
    </message>
    <message id="mySessions">
        <source>Active sessions</source>
        <translation>Active sessions</translation>
    </message>
    <message id="mySessionsDesc">
        <source>See and end sign-ins to your account</source>
        <translation>See and end sign-ins to your account</translation>
    </message>
    <message id="sessionAddByQr">
        <source>Add session by scanning QR</source>
        <translation>Add session by scanning QR</translation>
    </message>
    <message id="sessionNone">
        <source>No active sessions yet — sign in on another device to see it here.</source>
        <translation>No active sessions yet — sign in on another device to see it here.</translation>
    </message>
    <message id="sessionRevokeBody">
        <source>%1 will be ended the next time it tries to refresh.</source>
        <translation>%1 will be ended the next time it tries to refresh.</translation>
    </message>
    <message id="sessionRevokeConfirm">
        <source>End</source>
        <translation>End</translation>
    </message>
    <message id="sessionRevokeFailed">
        <source>Couldn't end session</source>
        <translation>Couldn't end session</translation>
    </message>
    <message id="sessionRevokeSuccess">
        <source>Session ended</source>
        <translation>Session ended</translation>
    </message>
    <message id="sessionRevokeTitle">
        <source>End this session?</source>
        <translation>End this session?</translation>
    </message>
    <message id="sessionUnknown">
        <source>Unknown session</source>
        <translation>Unknown session</translation>
    </message>
    <message id="biometricConnectDesc">
        <source>Require fingerprint or face before starting the tunnel.</source>
        <translation>Require fingerprint or face before starting the tunnel.</translation>
    </message>
    <message id="biometricConnectTitle">
        <source>Biometric on connect</source>
        <translation>Biometric on connect</translation>
    </message>
    <message id="localAuthContinue">
        <source>Continue anyway</source>
        <translation>Continue anyway</translation>
    </message>
    <message id="localAuthNoLockBody">
        <source>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving.</source>
        <translation>Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving.</translation>
    </message>
    <message id="localAuthNoLockTitle">
        <source>App lock isn't enabled</source>
        <translation>App lock isn't enabled</translation>
    </message>
    <message id="lockAppLock">
        <source>App lock</source>
        <translation>App lock</translation>
    </message>
    <message id="lockAppLockDesc">
        <source>Require a PIN to open the app</source>
        <translation>Require a PIN to open the app</translation>
    </message>
    <message id="lockAppLockOn">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="lockBiometric">
        <source>Biometric unlock</source>
        <translation>Biometric unlock</translation>
    </message>
    <message id="lockBiometricDesc">
        <source>Use Windows Hello instead of typing the PIN</source>
        <translation>Use Windows Hello instead of typing the PIN</translation>
    </message>
    <message id="lockBiometricUnavailable">
        <source>Not available on this device</source>
        <translation>Not available on this device</translation>
    </message>
    <message id="lockChangePin">
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message id="lockChangePinDesc">
        <source>Set a new 4–6 digit PIN</source>
        <translation>Set a new 4–6 digit PIN</translation>
    </message>
    <message id="lockDisableBody">
        <source>Anyone with access to your device will be able to open the app.</source>
        <translation>Anyone with access to your device will be able to open the app.</translation>
    </message>
    <message id="lockDisableConfirm">
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message id="lockDisableTitle">
        <source>Disable app lock?</source>
        <translation>Disable app lock?</translation>
    </message>
    <message id="lockEnterPin">
        <source>Enter PIN</source>
        <translation>Enter PIN</translation>
    </message>
    <message id="lockForgotPin">
        <source>Forgot PIN?</source>
        <translation>Forgot PIN?</translation>
    </message>
    <message id="lockForgotPinBody">
        <source>This will sign you out and remove the PIN. You'll have to log back in to use the tunnel.</source>
        <translation>This will sign you out and remove the PIN. You'll have to log back in to use the tunnel.</translation>
    </message>
    <message id="lockForgotPinConfirm">
        <source>Sign out and reset</source>
        <translation>Sign out and reset</translation>
    </message>
    <message id="lockForgotPinTitle">
        <source>Reset app lock?</source>
        <translation>Reset app lock?</translation>
    </message>
    <message id="lockNoRecoveryWarning">
        <source>If you forget the PIN you'll need to sign out and back in — there's no remote recovery.</source>
        <translation>If you forget the PIN you'll need to sign out and back in — there's no remote recovery.</translation>
    </message>
    <message id="lockNow">
        <source>Lock now</source>
        <translation>Lock now</translation>
    </message>
    <message id="lockNowDesc">
        <source>Require PIN to reopen</source>
        <translation>Require PIN to reopen</translation>
    </message>
    <message id="lockPinChanged">
        <source>PIN updated</source>
        <translation>PIN updated</translation>
    </message>
    <message id="lockPinConfirmHint">
        <source>Type your PIN again to confirm.</source>
        <translation>Type your PIN again to confirm.</translation>
    </message>
    <message id="lockPinConfirmMismatch">
        <source>PINs don't match. Try again.</source>
        <translation>PINs don't match. Try again.</translation>
    </message>
    <message id="lockPinConfirmTitle">
        <source>Confirm PIN</source>
        <translation>Confirm PIN</translation>
    </message>
    <message id="lockPinFormatError">
        <source>PIN must be 4–6 digits.</source>
        <translation>PIN must be 4–6 digits.</translation>
    </message>
    <message id="lockPinSaveFailed">
        <source>Couldn't save the PIN. Try again.</source>
        <translation>Couldn't save the PIN. Try again.</translation>
    </message>
    <message id="lockPinSetHint">
        <source>4 to 6 digits.</source>
        <translation>4 to 6 digits.</translation>
    </message>
    <message id="lockPinSetSuccess">
        <source>App lock enabled</source>
        <translation>App lock enabled</translation>
    </message>
    <message id="lockPinSetTitle">
        <source>Set a PIN</source>
        <translation>Set a PIN</translation>
    </message>
    <message id="lockPolicy">
        <source>Lock when</source>
        <translation>Lock when</translation>
    </message>
    <message id="lockPolicy15m">
        <source>After 15 minutes</source>
        <translation>After 15 minutes</translation>
    </message>
    <message id="lockPolicy1m">
        <source>After 1 minute</source>
        <translation>After 1 minute</translation>
    </message>
    <message id="lockPolicy5m">
        <source>After 5 minutes</source>
        <translation>After 5 minutes</translation>
    </message>
    <message id="lockPolicyImmediate">
        <source>When minimized or in the background</source>
        <translation>When minimized or in the background</translation>
    </message>
    <message id="lockPolicyStartup">
        <source>Only on app launch</source>
        <translation>Only on app launch</translation>
    </message>
    <message id="lockResetFailed">
        <source>Couldn't remove the PIN. App lock is still on.</source>
        <translation>Couldn't remove the PIN. App lock is still on.</translation>
    </message>
    <message id="lockStorageUnavailable">
        <source>Secure storage can't be read, so the PIN can't be checked. Try again in a moment.</source>
        <translation>Secure storage can't be read, so the PIN can't be checked. Try again in a moment.</translation>
    </message>
    <message id="lockTooManyAttempts">
        <source>Too many attempts. Try again in %1.</source>
        <translation>Too many attempts. Try again in %1.</translation>
    </message>
    <message id="lockUnlockReason">
        <source>Unlock Korvan</source>
        <translation>Unlock Korvan</translation>
    </message>
    <message id="lockWrongPin">
        <source>Wrong PIN</source>
        <translation>Wrong PIN</translation>
    </message>
    <message id="security">
        <source>Security</source>
        <translation>Security</translation>
    </message>
    <message id="speedTest">
        <source>Speed test</source>
        <translation>Speed test</translation>
    </message>
    <message id="speedTestClearHistory">
        <source>Clear history</source>
        <translation>Clear history</translation>
    </message>
    <message id="speedTestDesc">
        <source>Measure throughput through the active tunnel</source>
        <translation>Measure throughput through the active tunnel</translation>
    </message>
    <message id="speedTestDone">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="speedTestDownload">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="speedTestHistory">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="speedTestIdle">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="speedTestJitter">
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message id="speedTestLatency">
        <source>Latency</source>
        <translation>Latency</translation>
    </message>
    <message id="speedTestLeaderboard">
        <source>Leaderboard</source>
        <translation>Leaderboard</translation>
    </message>
    <message id="speedTestMs">
        <source>ms</source>
        <extracomment>Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or the end of the line after it. The unit alone, without a leading space.</extracomment>
        <translation>ms</translation>
    </message>
    <message id="speedTestNoHistory">
        <source>No tests yet — run one above to see it here.</source>
        <translation>No tests yet — run one above to see it here.</translation>
    </message>
    <message id="speedTestNoServer">
        <source>No server selected</source>
        <translation>No server selected</translation>
    </message>
    <message id="speedTestNotConnected">
        <source>Connect to a server to run a speed test</source>
        <translation>Connect to a server to run a speed test</translation>
    </message>
    <message id="speedTestPhaseDownload">
        <source>Measuring download…</source>
        <translation>Measuring download…</translation>
    </message>
    <message id="speedTestPhaseLatency">
        <source>Measuring latency…</source>
        <translation>Measuring latency…</translation>
    </message>
    <message id="speedTestPhaseUpload">
        <source>Measuring upload…</source>
        <translation>Measuring upload…</translation>
    </message>
    <message id="speedTestRun">
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message id="speedTestRunAll">
        <source>All servers</source>
        <translation>All servers</translation>
    </message>
    <message id="speedTestStart">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="speedTestStop">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="speedTestUnit">
        <source>Mbps</source>
        <translation>Mbps</translation>
    </message>
    <message id="speedTestUpload">
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message id="myTickets">
        <source>My tickets</source>
        <translation>My tickets</translation>
    </message>
    <message id="myTicketsDesc">
        <source>View your support requests and replies</source>
        <translation>View your support requests and replies</translation>
    </message>
    <message id="support">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="supportAnonymous">
        <source>Submit anonymously</source>
        <translation>Submit anonymously</translation>
    </message>
    <message id="supportAnonymousDesc">
        <source>Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket</source>
        <translation>Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket</translation>
    </message>
    <message id="supportAttachLogs">
        <source>Attach recent logs</source>
        <translation>Attach recent logs</translation>
    </message>
    <message id="supportAttachLogsDescDesktop">
        <source>Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</source>
        <translation>Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share</translation>
    </message>
    <message id="supportDesc">
        <source>Get help, send logs to the support team</source>
        <translation>Get help, send logs to the support team</translation>
    </message>
    <message id="supportDescriptionHint">
        <source>What were you doing? What did you expect to happen?</source>
        <translation>What were you doing? What did you expect to happen?</translation>
    </message>
    <message id="supportDescriptionLabel">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="supportDescriptionTooShort">
        <source>Please describe the issue in at least a few words</source>
        <translation>Please describe the issue in at least a few words</translation>
    </message>
    <message id="supportFailure">
        <source>Couldn't submit the ticket. Please try again later.</source>
        <translation>Couldn't submit the ticket. Please try again later.</translation>
    </message>
    <message id="supportFormDesc">
        <source>Describe what went wrong. The team replies on the email tied to your account.</source>
        <translation>Describe what went wrong. The team replies on the email tied to your account.</translation>
    </message>
    <message id="supportFormTitle">
        <source>Contact support</source>
        <translation>Contact support</translation>
    </message>
    <message id="supportSubmit">
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="supportSubmitting">
        <source>Submitting…</source>
        <translation>Submitting…</translation>
    </message>
    <message id="supportSuccessBody">
        <source>Your ticket has been created. Replies arrive in your account email.</source>
        <translation>Your ticket has been created. Replies arrive in your account email.</translation>
    </message>
    <message id="supportSuccessBodyWithNumber">
        <source>Ticket #%1 created. Replies arrive in your account email.</source>
        <translation>Ticket #%1 created. Replies arrive in your account email.</translation>
    </message>
    <message id="supportSuccessTitle">
        <source>Ticket received</source>
        <translation>Ticket received</translation>
    </message>
    <message id="supportTypeBilling">
        <source>Billing / subscription</source>
        <translation>Billing / subscription</translation>
    </message>
    <message id="supportTypeConnection">
        <source>Connection issue</source>
        <translation>Connection issue</translation>
    </message>
    <message id="supportTypeLabel">
        <source>Problem type</source>
        <translation>Problem type</translation>
    </message>
    <message id="supportTypeOther">
        <source>Something else</source>
        <translation>Something else</translation>
    </message>
    <message id="ticketAuthorSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="ticketAuthorYou">
        <source>You</source>
        <translation>You</translation>
    </message>
    <message id="ticketClosedNotice">
        <source>This ticket is closed. Open a new one to continue.</source>
        <translation>This ticket is closed. Open a new one to continue.</translation>
    </message>
    <message id="ticketReplyHint">
        <source>Write a reply…</source>
        <translation>Write a reply…</translation>
    </message>
    <message id="ticketsEmpty">
        <source>You haven't opened any tickets yet</source>
        <translation>You haven't opened any tickets yet</translation>
    </message>
    <message id="ticketSend">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="ticketSendFailed">
        <source>Couldn't send your reply. Please try again.</source>
        <translation>Couldn't send your reply. Please try again.</translation>
    </message>
    <message id="ticketSending">
        <source>Sending…</source>
        <translation>Sending…</translation>
    </message>
    <message id="ticketsListError">
        <source>Couldn't load your tickets. Select Retry to try again.</source>
        <translation>Couldn't load your tickets. Select Retry to try again.</translation>
    </message>
    <message id="ticketStatusClosed">
        <source>Closed</source>
        <translation>Closed</translation>
    </message>
    <message id="ticketStatusOpen">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="ticketStatusPending">
        <source>In progress</source>
        <translation>In progress</translation>
    </message>
    <message id="ticketStatusResolved">
        <source>Resolved</source>
        <translation>Resolved</translation>
    </message>
    <message id="updateAvailableTitle">
        <source>Version %1 available</source>
        <translation>Version %1 available</translation>
    </message>
    <message id="updateBannerSubtitle">
        <source>Click to download the update</source>
        <translation>Click to download the update</translation>
    </message>
    <message id="updateCheckFailed">
        <source>Couldn't check for updates</source>
        <translation>Couldn't check for updates</translation>
    </message>
    <message id="updateCheckTitle">
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message id="updateLater">
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message id="updateUpToDate">
        <source>You're on the latest version</source>
        <translation>You're on the latest version</translation>
    </message>
    <message id="referralAnon">
        <source>Anonymous user</source>
        <translation>Anonymous user</translation>
    </message>
    <message id="referralCodeInvalidFormat">
        <source>An invite code is 4–32 characters: A–Z, 0–9, _ or -</source>
        <translation>An invite code is 4–32 characters: A–Z, 0–9, _ or -</translation>
    </message>
    <message id="referralCodeLabel">
        <source>Invite code</source>
        <translation>Invite code</translation>
    </message>
    <message id="referralCodeOptional">
        <source>Optional</source>
        <translation>Optional</translation>
    </message>
    <message id="referralCopied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="referralCopyLink">
        <source>Copy link</source>
        <translation>Copy link</translation>
    </message>
    <message id="referralEmpty">
        <source>No invitees yet. Share your link to start earning.</source>
        <translation>No invitees yet. Share your link to start earning.</translation>
    </message>
    <message id="referralHaveCode">
        <source>Have an invite code?</source>
        <translation>Have an invite code?</translation>
    </message>
    <message id="referralHowItWorks">
        <source>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</source>
        <translation>Friends who sign up via your link get a discount, and you earn subscription days when they stay.</translation>
    </message>
    <message id="referralInvitedHeader">
        <source>Invited friends</source>
        <translation>Invited friends</translation>
    </message>
    <message id="referralLoadError">
        <source>Failed to load referral data</source>
        <translation>Failed to load referral data</translation>
    </message>
    <message id="referralPreviewDiscount">
        <source>Your friend gives you %1% off</source>
        <translation>Your friend gives you %1% off</translation>
    </message>
    <message id="referralRetry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="referralRewardDays" numerus="yes">
        <source>+%n days</source>
        <extracomment>Chip beside an invited friend: the subscription days you were granted for that friend.</extracomment>
        <translation>
            <numerusform>+%n day</numerusform>
            <numerusform>+%n days</numerusform>
        </translation>
    </message>
    <message id="referralStatsGranted">
        <source>Granted</source>
        <translation>Granted</translation>
    </message>
    <message id="referralStatsInvited">
        <source>Invited</source>
        <translation>Invited</translation>
    </message>
    <message id="referralStatsPending">
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message id="referralStatsTileSubtitle">
        <source>Invited friends and rewards</source>
        <translation>Invited friends and rewards</translation>
    </message>
    <message id="referralStatsTitle">
        <source>Invite stats</source>
        <translation>Invite stats</translation>
    </message>
    <message id="referralStatsTooltip">
        <source>My invite stats</source>
        <translation>My invite stats</translation>
    </message>
    <message id="referralTileSubtitle">
        <source>Share your link, earn subscription days</source>
        <translation>Share your link, earn subscription days</translation>
    </message>
    <message id="referralTitle">
        <source>Invite a friend</source>
        <translation>Invite a friend</translation>
    </message>
    <message id="statsByNodeTitle">
        <source>By server</source>
        <translation>By server</translation>
    </message>
    <message id="statsNoData">
        <source>No data yet — connect to a server and check back later.</source>
        <translation>No data yet — connect to a server and check back later.</translation>
    </message>
    <message id="statsPeriod1d">
        <source>1d</source>
        <translation>1d</translation>
    </message>
    <message id="statsPeriod30d">
        <source>30d</source>
        <translation>30d</translation>
    </message>
    <message id="statsPeriod7d">
        <source>7d</source>
        <translation>7d</translation>
    </message>
    <message id="statsPeriod90d">
        <source>90d</source>
        <translation>90d</translation>
    </message>
    <message id="statsRemaining">
        <source>%1 remaining</source>
        <extracomment>Usage card, plan with a limit: a line of its own under the progress bar, nothing before or after it. %1 is the amount left ("0.5 GB").</extracomment>
        <translation>%1 remaining</translation>
    </message>
    <message id="statsSparklineTitle">
        <source>Daily traffic</source>
        <translation>Daily traffic</translation>
    </message>
    <message id="statsTileDesc">
        <source>Traffic over time and per server</source>
        <translation>Traffic over time and per server</translation>
    </message>
    <message id="statsTitle">
        <source>Usage</source>
        <translation>Usage</translation>
    </message>
    <message id="statsUnlimited">
        <source>UNLIMITED</source>
        <translation>UNLIMITED</translation>
    </message>
    <message id="statsUsageTitle">
        <source>Plan usage</source>
        <translation>Plan usage</translation>
    </message>
    <message id="statsUsedInPeriod">
        <source>in the last %1</source>
        <extracomment>Usage card, unlimited plan: small text right after the amount used, which is a separate large figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d, statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.</extracomment>
        <translation>in the last %1</translation>
    </message>
    <message id="statsUsedOf">
        <source>of %1</source>
        <extracomment>Usage card, plan with a limit: small text right after the amount used, which is a separate large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads "9.5 GB of 10.0 GB". Nothing follows it.</extracomment>
        <translation>of %1</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="daysAgo">
        <source>%1d ago</source>
        <translation>%1d ago</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="hoursAgo">
        <source>%1h ago</source>
        <translation>%1h ago</translation>
    </message>
    <message id="justNow">
        <source>just now</source>
        <translation>just now</translation>
    </message>
    <message id="minutesAgo">
        <source>%1m ago</source>
        <translation>%1m ago</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="deleteAccountConfirm">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="referralRewardPending">
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message id="rtAuto">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="rtMs">
        <source>ms</source>
        <extracomment>Unit after a latency, following the number and a space ("42 ms"): the Ping value of the connect screen's server card and the ping chip of a server in the locations list. Nothing follows it.</extracomment>
        <translation>ms</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="speedTestPhaseError">
        <source>Test failed</source>
        <translation>Test failed</translation>
    </message>
    <message id="ticketAuthorSupport">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="wizardFinish">
        <source>Done</source>
        <translation>Done</translation>
    </message>
</context>
</TS>
