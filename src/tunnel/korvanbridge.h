#pragma once

#include "tunnel/coreresult.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnelconfig.h"

#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QThreadPool;

/// One statistics snapshot of the core.
struct TunnelStats {
    qint64 bytesUp = 0;
    qint64 bytesDown = 0;
    bool connected = false;
    QString connState = QStringLiteral("disconnected");
    bool killSwitch = false;
    bool killSwitchArmed = false;
    QString killSwitchError;
    QString transport;
};
Q_DECLARE_METATYPE(TunnelStats)

/// A connection test's outcome: latency -1 when it failed; no error (or an empty one) on success.
struct ConnectionTestResult {
    int latencyMs = -1;
    std::optional<QString> error;
};
Q_DECLARE_METATYPE(ConnectionTestResult)

/// The statistics of the core once per interval, polled only while something is connected to
/// snapshot(); empty snapshots are dropped, and a run of failed polls (the core failing, not
/// answering in time, or an answer that cannot be read) is told once through failed().
/// Disconnecting cancels. A tick is skipped while the previous reading has not returned.
class TunnelStatsStream : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool isPolling() const { return m_timer.isActive(); }
    /// How many times the core was asked (diagnostics and tests).
    [[nodiscard]] int polls() const { return m_polls; }

Q_SIGNALS:
    void snapshot(const TunnelStats &stats);
    /// The core's statistics could not be read; once per run of failures.
    void failed(const QString &error);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    friend class KorvanBridge;
    TunnelStatsStream(class KorvanBridge *bridge, std::chrono::milliseconds interval);
    void tick();
    QCoro::Task<void> readOnce();
    void updatePolling();

    KorvanBridge *m_bridge;
    QTimer m_timer;
    int m_polls = 0;
    bool m_failing = false;
    bool m_reading = false;
};

/// Durations of the bridge: each call's time limit, and the statistics interval; tests shorten
/// them.
struct KorvanBridgeSettings {
    std::chrono::milliseconds statsInterval{1000};
    /// Either start.
    std::chrono::milliseconds startLimit{20000};
    std::chrono::milliseconds stopLimit{20000};
    std::chrono::milliseconds killSwitchLimit{20000};
    /// DNS, autostart, split tunnel and content policy changes.
    std::chrono::milliseconds settingLimit{20000};
    std::chrono::milliseconds recoverLimit{10000};
    /// One connection test.
    std::chrono::milliseconds testLimit{15000};
    /// The reads: running, statistics, state, listen address, autostart, policy status.
    std::chrono::milliseconds queryLimit{6000};
};

/// The asynchronous facade over the core that the client uses, and the only place that waits
/// on it. Every call runs on a dedicated worker pool under a time limit of its own and gives a
/// CoreResult: its value, the core's failure text, or why the core could not be asked (library
/// not loaded, export missing, the binding raised, the limit passed). Nothing here raises. A
/// call past its limit goes on in the core; its result's `late` tells when it returned.
class KorvanBridge : public QObject {
    Q_OBJECT
public:
    explicit KorvanBridge(std::shared_ptr<KorvanFFI> ffi, KorvanBridgeSettings settings = {},
                          QObject *parent = nullptr);
    ~KorvanBridge() override;

    [[nodiscard]] const KorvanBridgeSettings &settings() const { return m_settings; }

    /// Proxy mode. Prints the call and its result. `accessToken` (empty when signed out) goes
    /// into the configuration for the core.
    QCoro::Task<CoreResult<>> startTunnel(TunnelConfig config, QString accessToken = QString());
    /// System-wide mode.
    QCoro::Task<CoreResult<>> startDesktopVPN(TunnelConfig config, QString accessToken = QString());
    QCoro::Task<CoreResult<>> stopTunnel();
    QCoro::Task<CoreResult<>> setKillSwitch(bool enabled);
    QCoro::Task<CoreResult<>> setDnsUpstream(QString upstream);
    /// The core's answer (latency -1 and its error when the server failed the test), or why
    /// the core could not be asked.
    QCoro::Task<CoreResult<ConnectionTestResult>> testConnection(QString server, QString sni,
                                                                 QString fingerprint,
                                                                 QString transport = QString(),
                                                                 QString psk = QString());
    /// A failure is also printed.
    QCoro::Task<CoreResult<>> recoverNetworking();
    QCoro::Task<CoreResult<>> installAutostart();
    QCoro::Task<CoreResult<>> uninstallAutostart();
    /// Nothing to remove on the desktop; succeeds at once.
    QCoro::Task<CoreResult<>> removeVpnConfiguration();

    QCoro::Task<CoreResult<bool>> isRunning();
    /// The stream of snapshots; owned by the bridge, shared by every listener.
    [[nodiscard]] TunnelStatsStream *statsStream();
    /// A snapshot, or none when the core has nothing to report; an answer that cannot be read
    /// is a failure.
    QCoro::Task<CoreResult<std::optional<TunnelStats>>> readStats();
    QCoro::Task<CoreResult<QString>> getConnectionState();
    /// The local SOCKS5 address; empty when the core has none.
    QCoro::Task<CoreResult<QString>> getListenAddr();
    /// Replaces the split-tunnel exclusions.
    QCoro::Task<CoreResult<>> updateDesktopSplitTunnel(QStringList domains, QStringList cidrs);
    QCoro::Task<CoreResult<bool>> isAutostartInstalled();
    QCoro::Task<CoreResult<QString>> getPolicyStatus();
    QCoro::Task<CoreResult<>> setPolicyCategoryEnabled(QString code, bool enabled);
    QCoro::Task<CoreResult<>> setUserPolicyOverlay(bool disabled, QString overlayJson);

    /// A statistics text as a snapshot; none for "", "{}", bad JSON or a value of a wrong type.
    /// `error`, when given, receives why a text that is not empty could not be read.
    [[nodiscard]] static std::optional<TunnelStats> parseStats(const QString &text,
                                                               QString *error = nullptr);
    /// A test-connection text as a result; throws on a non-object or a non-integer latency.
    [[nodiscard]] static ConnectionTestResult parseTestResult(const QString &text);

    /// The pool that runs the blocking calls: many threads, so slow calls never starve others.
    [[nodiscard]] static QThreadPool *workerPool();

private:
    std::shared_ptr<KorvanFFI> m_ffi;
    KorvanBridgeSettings m_settings;
    TunnelStatsStream *m_stream = nullptr;
};
