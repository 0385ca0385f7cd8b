#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "tunnel/tunnelstate.h"

/// The connect screen's display rules: the status line and what the power button does in each
/// tunnel state, byte amounts, uptime, traffic, ping, the server card's rows, which kill-switch
/// banner applies and the connection bar over the other tabs. Texts that need translating are
/// returned as message ids. Stateless; QML reaches it as the ConnectFormat singleton.
class ConnectFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum PingLevel { PingPending, PingGood, PingSlow, PingFailed };
    Q_ENUM(PingLevel)
    /// What the "Server logs" row says: nothing (server unknown), "no logs" or "kept".
    enum LogsRow { LogsHidden, LogsOff, LogsKept };
    Q_ENUM(LogsRow)
    enum KillSwitchBanner { NoBanner, UnarmedBanner, ActiveBanner };
    Q_ENUM(KillSwitchBanner)
    /// The connection bar's button: none, retry the failed start, or cancel the start.
    enum BarAction { NoBarAction, RetryAction, CancelAction };
    Q_ENUM(BarAction)

    using State = TunnelStates::State;
    using QObject::QObject;

    /// The message id of the status line under the power button.
    Q_INVOKABLE static QString statusKey(TunnelStates::State state);
    /// The message id of what pressing the power button does: without a configuration it
    /// opens the location picker; connected stops, connecting cancels, anything else connects
    /// (after a stop in progress).
    Q_INVOKABLE static QString powerActionKey(TunnelStates::State state, bool hasConfig);
    /// The power button spins instead of showing its icon while the tunnel starts or stops.
    Q_INVOKABLE static bool powerBusy(TunnelStates::State state);
    /// The copyable error line under the status shows a failure that has a text.
    Q_INVOKABLE static bool errorLineShown(TunnelStates::State state, const QString &lastError);
    /// The server card's exit row: "{country code} · {host}", or the host alone.
    Q_INVOKABLE static QString exitText(const QString &countryCode, const QString &server);
    /// The transport the running session reports, otherwise the configuration's.
    Q_INVOKABLE static QString transport(const QString &sessionTransport,
                                         const QString &configTransport);
    /// Where the location chip says the traffic goes: "{CODE} · {city}", the code alone, or
    /// the configuration's SNI host when the server is not in the locations list.
    Q_INVOKABLE static QString region(const QString &countryCode, const QString &city,
                                      const QString &sni);
    /// The connection bar over the other tabs shows while the tunnel starts, stops or failed.
    Q_INVOKABLE static bool barShown(TunnelStates::State state);
    /// The bar's text in the error state: the message id for a failure the client names,
    /// otherwise empty (the bar then shows the core's text, or "error" without one).
    Q_INVOKABLE static QString barErrorKey(const QString &lastError);
    /// The local port a failed start could not listen on because another program holds it
    /// (the core's refusal "listen address {host}:{port} is already in use"); 0 for any other
    /// failure. The screens then name the port and say what to do instead of the core's text.
    Q_INVOKABLE static int takenListenPort(const QString &lastError);
    Q_INVOKABLE static BarAction barAction(TunnelStates::State state);

    /// "{n} B", "{x.x} KB", "{x.x} MB" below 1 GiB, "{x.xx} GB" from 1 GiB on (units of 1024).
    Q_INVOKABLE static QString formatBytes(qint64 bytes);
    /// Hours:minutes:seconds, each at least two digits, hours unbounded.
    Q_INVOKABLE static QString formatDuration(qint64 seconds);
    /// The uptime while connected with a start time, otherwise "--:--:--".
    Q_INVOKABLE static QString uptime(bool connected, const QDateTime &connectedAt,
                                      const QDateTime &now);
    /// "↑ {sent}     ↓ {received}", each "—" when not connected or without statistics.
    Q_INVOKABLE static QString traffic(bool connected, bool hasStats, qint64 sent, qint64 received);
    /// measured: a measurement exists for the active index.
    Q_INVOKABLE static PingLevel pingLevel(bool measured, int latencyMs);
    /// The part of "host:port" before the port ("[v6]" kept whole).
    Q_INVOKABLE static QString hostOf(const QString &server);
    /// matched: the server is in the account's location list; trafficLog: that entry keeps one.
    Q_INVOKABLE static LogsRow logsRow(bool matched, bool trafficLog);
    /// The banner over the connect screen. blockingReported: a running system-wide session
    /// last reported the kill switch armed; only then is traffic really blocked while the
    /// tunnel is off.
    Q_INVOKABLE static KillSwitchBanner killSwitchBanner(bool unarmed, bool killSwitchSetting,
                                                         TunnelStates::State tunnelState,
                                                         bool blockingReported);
};
