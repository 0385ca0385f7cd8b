#include "settingsformat.h"

#include "platform/useragent.h"
#include "tunnel/dnsupstream.h"

QString SettingsFormat::shortVersion()
{
    return UserAgent::version();
}

QStringList SettingsFormat::fingerprints()
{
    return {QString(),
            QStringLiteral("chrome_auto"),
            QStringLiteral("chrome_120"),
            QStringLiteral("chrome_115"),
            QStringLiteral("chrome_102"),
            QStringLiteral("firefox_auto"),
            QStringLiteral("firefox_120"),
            QStringLiteral("firefox_105"),
            QStringLiteral("safari_auto"),
            QStringLiteral("safari_16"),
            QStringLiteral("ios_auto"),
            QStringLiteral("ios_14"),
            QStringLiteral("edge_auto"),
            QStringLiteral("edge_106")};
}

QStringList SettingsFormat::dnsPresets()
{
    return {QStringLiteral("1.1.1.1:53"), QStringLiteral("8.8.8.8:53"),
            QStringLiteral("9.9.9.9:53"), QStringLiteral("94.140.14.14:53")};
}

QString SettingsFormat::dnsShortName(const QString &upstream)
{
    return DnsUpstream::shortName(upstream);
}

bool SettingsFormat::sessionActive(TunnelStates::State state)
{
    return state == TunnelStates::State::Connected || state == TunnelStates::State::Connecting;
}
