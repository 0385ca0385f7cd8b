#include "l10n/catalogue/catalogue.h"

// The settings screen, its help texts and the setup assistant.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &settingsIds()
{
    static const QList<const char *> ids = {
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
        //: Accessible name of the help button beside a setting; %1 is the setting's name.
        //% "Help: %1"
        QT_TRID_NOOP("helpButtonName"),
        //% "Kill Switch"
        QT_TRID_NOOP("killSwitch"),
        //% "Block traffic if tunnel disconnects"
        QT_TRID_NOOP("killSwitchDesc"),
        //% "Language"
        QT_TRID_NOOP("language"),
        //: Language tile and picker: the choice that follows the operating system's language.
        //% "System"
        QT_TRID_NOOP("languageSystem"),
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
        //% "Select Done to apply these settings. You can re-run this assistant any time from the main screen."
        QT_TRID_NOOP("wizardDoneApply"),
        //% "You skipped every question, so nothing will change. You can re-run this assistant any time from the main screen."
        QT_TRID_NOOP("wizardDoneNothing"),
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
        //: Log viewer, shown centred when there is no core log; %1 is the path looked at, empty when
        //: the data folder is unknown.
        //% "No log file found at:\n%1"
        QT_TRID_NOOP("logsNotFound"),
        //: Log viewer, shown centred when the core log exists but holds no line (after Clear).
        //% "The log is empty."
        QT_TRID_NOOP("logsFileEmpty"),
        //: Log viewer, shown in place of the log when it cannot be read; %1 is the system's reason.
        //% "Error reading logs: %1"
        QT_TRID_NOOP("logsReadError"),
        //: Log viewer, the tooltip of the button that reads the log again.
        //% "Refresh"
        QT_TRID_NOOP("logsRefresh"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
