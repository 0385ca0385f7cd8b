#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The connect screen's display rules: byte amounts, uptime, traffic, ping, the server-logs row
/// and which kill-switch banner applies. Stateless; QML reaches it as the ConnectFormat
/// singleton.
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

    using QObject::QObject;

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
                                                         int tunnelState, bool blockingReported);
};
