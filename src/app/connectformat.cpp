/*
 * Holds pure display helpers for the connect screen. Each static function maps a tunnel state, an
 * error text or a raw number to a message id, an enum value or formatted text, and none of them
 * reads or keeps any state. exitText relies on hostOf, and uptime relies on formatDuration.
 */
#include "connectformat.h"

#include <QRegularExpression>

QString ConnectFormat::statusKey(State state)
{
    switch (state) {
    case State::Connecting:
        return QStringLiteral("connecting");
    case State::Connected:
        return QStringLiteral("connected");
    case State::Disconnecting:
        return QStringLiteral("disconnecting");
    case State::Error:
        return QStringLiteral("error");
    case State::Disconnected:
        break;
    }
    // Disconnected, and any value outside the listed cases, falls through to the not-connected
    // key.
    return QStringLiteral("notConnected");
}

QString ConnectFormat::powerActionKey(State state, bool hasConfig)
{
    // A missing configuration wins over every state, so even while connected the button offers the
    // location picker.
    if (!hasConfig)
        return QStringLiteral("cnChooseLocation");
    if (state == State::Connected)
        return QStringLiteral("disconnect");
    if (state == State::Connecting)
        return QStringLiteral("cancel");
    return QStringLiteral("cnConnect");
}

bool ConnectFormat::powerBusy(State state)
{
    return state == State::Connecting || state == State::Disconnecting;
}

bool ConnectFormat::errorLineShown(State state, const QString &lastError)
{
    return state == State::Error && !lastError.isEmpty();
}

QString ConnectFormat::exitText(const QString &countryCode, const QString &server)
{
    const QString host = hostOf(server);
    return countryCode.isEmpty() ? host : countryCode + QStringLiteral(" · ") + host;
}

QString ConnectFormat::transport(const QString &sessionTransport, const QString &configTransport)
{
    return sessionTransport.isEmpty() ? configTransport : sessionTransport;
}

QString ConnectFormat::region(const QString &countryCode, const QString &city, const QString &sni)
{
    if (countryCode.isEmpty())
        return sni;
    const QString code = countryCode.toUpper();
    return city.isEmpty() ? code : code + QStringLiteral(" · ") + city;
}

bool ConnectFormat::barShown(State state)
{
    return state == State::Connecting || state == State::Disconnecting || state == State::Error;
}

QString ConnectFormat::barErrorKey(const QString &lastError)
{
    // Only these two error codes get their own ids. Any other non-empty text yields an empty id,
    // so the caller shows that text itself.
    if (lastError == QLatin1String("no_network_permission"))
        return QStringLiteral("noNetworkPermission");
    if (lastError == QLatin1String("biometric_required_canceled"))
        return QStringLiteral("biometricRequiredCanceled");
    return lastError.isEmpty() ? QStringLiteral("error") : QString();
}

int ConnectFormat::takenListenPort(const QString &lastError)
{
    // Static, so the pattern is compiled once. \S* accepts any host text, including an empty one,
    // and the port capture takes at most five digits.
    static const QRegularExpression refusal(
        QStringLiteral("listen address \\S*:(\\d{1,5}) is already in use"));
    const QRegularExpressionMatch match = refusal.match(lastError);
    if (!match.hasMatch())
        return 0;
    const int port = match.captured(1).toInt();
    // Five digits can still exceed the port range: for example, 70000 yields 0 rather than an
    // invalid port.
    return port <= 65535 ? port : 0;
}

ConnectFormat::BarAction ConnectFormat::barAction(State state)
{
    if (state == State::Error)
        return RetryAction;
    return state == State::Connecting ? CancelAction : NoBarAction;
}

QString ConnectFormat::formatBytes(qint64 bytes)
{
    constexpr qint64 kib = 1024, mib = kib * 1024, gib = mib * 1024;
    // For example, 512 gives "512 B". 1536 is at least 1 KiB and below 1 MiB, so it gives "1.5
    // KB". 1073741824 gives "1.00 GB".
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
    // Negative spans, such as a start time later than now, clamp to zero. For example, 3725
    // seconds gives 01:02:05 and 360000 gives 100:00:00.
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
    // Zero or negative latency counts as a failed measurement. At the boundary, 199 ms is good and
    // 200 ms is slow.
    return latencyMs < 200 ? PingGood : PingSlow;
}

QString ConnectFormat::hostOf(const QString &server)
{
    // A bracketed IPv6 host keeps its brackets, so "[::1]:443" gives "[::1]". Without a closing
    // bracket the code falls back to cutting at the first colon.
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
                                                                State tunnelState,
                                                                bool blockingReported)
{
    if (unarmed)
        return UnarmedBanner;
    // Connecting counts as up. The active banner therefore shows only when the setting is on,
    // blocking was reported, and the tunnel is disconnected, disconnecting or failed.
    const bool tunnelUp = tunnelState == State::Connected || tunnelState == State::Connecting;
    if (killSwitchSetting && !tunnelUp && blockingReported)
        return ActiveBanner;
    return NoBanner;
}
