#include "connectformat.h"

namespace {
// TunnelState order: disconnected, connecting, connected, disconnecting, error.
constexpr int stateConnecting = 1;
constexpr int stateConnected = 2;
} // namespace

QString ConnectFormat::formatBytes(qint64 bytes)
{
    constexpr qint64 kib = 1024, mib = kib * 1024, gib = mib * 1024;
    if (bytes < kib)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < mib)
        return QStringLiteral("%1 KB").arg(double(bytes) / kib, 0, 'f', 1);
    if (bytes >= gib)
        return QStringLiteral("%1 GB").arg(double(bytes) / gib, 0, 'f', 2);
    // One decimal of a value just under 1 GiB rounds to 1024.0, which is what is wanted:
    // the unit changes only at 1 GiB itself.
    return QStringLiteral("%1 MB").arg(double(bytes) / mib, 0, 'f', 1);
}

QString ConnectFormat::formatDuration(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    const qint64 h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString ConnectFormat::uptime(bool connected, const QDateTime &connectedAt, const QDateTime &now)
{
    if (!connected || !connectedAt.isValid())
        return QStringLiteral("--:--:--");
    return formatDuration(connectedAt.secsTo(now));
}

QString ConnectFormat::traffic(bool connected, bool hasStats, qint64 sent, qint64 received)
{
    const bool show = connected && hasStats;
    const QString dash = QStringLiteral("—");
    return QStringLiteral("↑ %1     ↓ %2")
        .arg(show ? formatBytes(sent) : dash, show ? formatBytes(received) : dash);
}

ConnectFormat::PingLevel ConnectFormat::pingLevel(bool measured, int latencyMs)
{
    if (!measured)
        return PingPending;
    if (latencyMs <= 0)
        return PingFailed;
    return latencyMs < 200 ? PingGood : PingSlow;
}

QString ConnectFormat::hostOf(const QString &server)
{
    if (server.startsWith(QLatin1Char('['))) {
        const qsizetype close = server.indexOf(QLatin1Char(']'));
        if (close > 0)
            return server.left(close + 1);
    }
    const qsizetype colon = server.indexOf(QLatin1Char(':'));
    return colon < 0 ? server : server.left(colon);
}

ConnectFormat::LogsRow ConnectFormat::logsRow(bool matched, bool trafficLog)
{
    // Nothing is known of a server outside the list, so nothing is claimed about it.
    if (!matched)
        return LogsHidden;
    return trafficLog ? LogsKept : LogsOff;
}

ConnectFormat::KillSwitchBanner ConnectFormat::killSwitchBanner(bool unarmed,
                                                                bool killSwitchSetting,
                                                                int tunnelState,
                                                                bool blockingReported)
{
    if (unarmed)
        return UnarmedBanner;
    const bool tunnelUp = tunnelState == stateConnected || tunnelState == stateConnecting;
    if (killSwitchSetting && !tunnelUp && blockingReported)
        return ActiveBanner;
    return NoBanner;
}
