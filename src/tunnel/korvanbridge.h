#pragma once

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
/// snapshot(); invalid or empty snapshots are dropped, and a run of failed polls (the core
/// raising, or an answer that cannot be read) is told once through failed(). Disconnecting
/// cancels. Each reading runs on the core's worker pool; a tick is skipped while the previous
/// reading has not returned.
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

/// One reading of the core's statistics: a snapshot, nothing to report (neither), or why the
/// reading failed.
struct TunnelStatsReading {
    std::optional<TunnelStats> stats;
    std::optional<QString> error;
};

/// Durations of the bridge; tests shorten them.
struct KorvanBridgeSettings {
    std::chrono::milliseconds statsInterval{1000};
};

/// The asynchronous facade over the core that the client uses. Calls that may block run on a
/// dedicated worker pool and are awaited; the others run on the calling thread. An empty core
/// result becomes none (success); any other text is the failure text.
class KorvanBridge : public QObject {
    Q_OBJECT
public:
    explicit KorvanBridge(std::shared_ptr<KorvanFFI> ffi, KorvanBridgeSettings settings = {},
                          QObject *parent = nullptr);
    ~KorvanBridge() override;

    /// Proxy mode. Prints the call and its result; a raising core gives its text.
    /// `accessToken` (empty when signed out) goes into the configuration for the core.
    QCoro::Task<std::optional<QString>> startTunnel(TunnelConfig config,
                                                    QString accessToken = QString());
    /// System-wide mode. A raising core gives its text.
    QCoro::Task<std::optional<QString>> startDesktopVPN(TunnelConfig config,
                                                        QString accessToken = QString());
    /// Raises when the core cannot be reached.
    QCoro::Task<std::optional<QString>> stopTunnel();
    QCoro::Task<std::optional<QString>> setKillSwitch(bool enabled);
    QCoro::Task<std::optional<QString>> setDnsUpstream(QString upstream);
    /// Never raises: a failure is latency -1 with the failure as the error.
    QCoro::Task<ConnectionTestResult> testConnection(QString server, QString sni,
                                                     QString fingerprint,
                                                     QString transport = QString(),
                                                     QString psk = QString());
    /// Never raises: a failure is printed and dropped.
    QCoro::Task<void> recoverNetworking();
    QCoro::Task<std::optional<QString>> installAutostart();
    QCoro::Task<std::optional<QString>> uninstallAutostart();
    /// Nothing to remove on the desktop; completes with none.
    QCoro::Task<std::optional<QString>> removeVpnConfiguration();

    /// Raises when the core cannot be reached.
    QCoro::Task<bool> isRunning();
    /// The stream of snapshots; owned by the bridge, shared by every listener.
    [[nodiscard]] TunnelStatsStream *statsStream();
    /// A snapshot, or none when the core has nothing to report, answers badly or fails.
    [[nodiscard]] std::optional<TunnelStats> getStats();
    /// The same, telling a failure apart from nothing to report.
    [[nodiscard]] TunnelStatsReading readStats();
    /// The same through `ffi`, on any thread.
    [[nodiscard]] static TunnelStatsReading readStats(KorvanFFI &ffi);
    [[nodiscard]] QString getConnectionState();
    /// The local SOCKS5 address; empty when the core has none or fails.
    [[nodiscard]] QString getListenAddr();
    /// Replaces the split-tunnel exclusions; every failure is swallowed.
    void updateDesktopSplitTunnel(const QStringList &domains, const QStringList &cidrs);
    /// Raises when the core cannot be reached.
    QCoro::Task<bool> isAutostartInstalled();
    [[nodiscard]] QString getPolicyStatus();
    std::optional<QString> setPolicyCategoryEnabled(const QString &code, bool enabled);
    /// A raising core gives its text.
    std::optional<QString> setUserPolicyOverlay(bool disabled, const QString &overlayJson);

    /// A statistics text as a snapshot; none for "", "{}", bad JSON or a value of a wrong type.
    /// `error`, when given, receives why a text that is not empty could not be read.
    [[nodiscard]] static std::optional<TunnelStats> parseStats(const QString &text,
                                                               QString *error = nullptr);
    /// A test-connection text as a result; throws on a non-object or a non-integer latency.
    [[nodiscard]] static ConnectionTestResult parseTestResult(const QString &text);

    /// The pool that runs the blocking calls: many threads, so slow calls never starve others.
    [[nodiscard]] static QThreadPool *workerPool();

private:
    friend class TunnelStatsStream;
    std::shared_ptr<KorvanFFI> m_ffi;
    KorvanBridgeSettings m_settings;
    TunnelStatsStream *m_stream = nullptr;
};
