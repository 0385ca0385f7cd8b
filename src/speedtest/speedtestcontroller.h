#pragma once

#include "speedtest/speedtestservice.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

class KorvanBridge;
class Preferences;
class ServerList;
class TunnelController;

struct SpeedTestControllerSettings {
    /// All servers: how often the reconnect is checked, and for how long.
    std::chrono::milliseconds reconnectCheck{250};
    std::chrono::milliseconds reconnectLimit{20000};
};

/// What the speed test screen shows and runs: one screen, one controller, one service. Runs the
/// test on the selected server, or one after another on every saved server; the results of the
/// current run and the stored history. Gone with its screen: a measurement under way finishes in
/// the background and touches nothing of it.
class SpeedTestController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for its screen by KorvanApp.newSpeedTestController")
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(SpeedTestPhases::Phase phase READ phase NOTIFY progressChanged)
    Q_PROPERTY(double mbps READ mbps NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)
    /// The whole run's progress 0..1, across servers.
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY progressChanged)
    /// The big number: the live rate while running, else the last result's download; -1 when
    /// there is none to show (no result, or the last one failed).
    Q_PROPERTY(double shownMbps READ shownMbps NOTIFY progressChanged)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY currentLabelChanged)
    Q_PROPERTY(int serverIndex READ serverIndex NOTIFY serverChanged)
    Q_PROPERTY(int serverTotal READ serverTotal NOTIFY serverChanged)
    /// This run's results, best download first: maps of label, downloadMbps, uploadMbps,
    /// latencyMs, jitterMs, error.
    Q_PROPERTY(QVariantList leaderboard READ leaderboard NOTIFY resultsChanged)
    /// The stored results, newest first, with their timestamp.
    Q_PROPERTY(QVariantList history READ history NOTIFY historyChanged)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY historyChanged)

public:
    struct Holders {
        TunnelController *tunnel = nullptr;
        ServerList *servers = nullptr;
        KorvanBridge *bridge = nullptr;
        Preferences *preferences = nullptr;
        SpeedTestSettings engine;
        SpeedTestControllerSettings settings;
    };

    explicit SpeedTestController(Holders holders, QObject *parent = nullptr);
    ~SpeedTestController() override;

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] SpeedTestPhase phase() const { return m_phase; }
    [[nodiscard]] double mbps() const { return m_mbps; }
    [[nodiscard]] double fraction() const { return m_fraction; }
    [[nodiscard]] double overallProgress() const
    {
        return overall(m_phase, m_fraction, m_serverIndex, m_serverTotal);
    }
    [[nodiscard]] double shownMbps() const;
    [[nodiscard]] const QString &currentLabel() const { return m_currentLabel; }
    [[nodiscard]] int serverIndex() const { return m_serverIndex; }
    [[nodiscard]] int serverTotal() const { return m_serverTotal; }
    [[nodiscard]] QVariantList leaderboard() const;
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] bool historyLoading() const { return m_historyLoading; }
    /// This run's results in the order they finished.
    [[nodiscard]] const QList<SpeedTestResult> &results() const { return m_results; }

    /// The overall progress of phase and fraction on server `index` of `total`.
    [[nodiscard]] static double overall(SpeedTestPhase phase, double fraction, int index,
                                        int total);

    /// Start passes false, All servers true. Does nothing while running.
    Q_INVOKABLE void runTest(bool all);
    /// Stops listening and tests no further server; the measurement under way finishes alone.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void loadHistory();

Q_SIGNALS:
    void runningChanged();
    void progressChanged();
    void currentLabelChanged();
    void serverChanged();
    void resultsChanged();
    void historyChanged();
    /// A snack bar: the message key ("speedTestNotConnected", "speedTestNoServer").
    void notice(const QString &key);

private:
    struct Latch;

    QCoro::Task<void> runFlow(bool all);
    QCoro::Task<bool> bringUp(int index, int generation);
    QCoro::Task<bool> waitConnected(int generation);
    /// Still the run `generation` of a screen that is there, not stopped.
    [[nodiscard]] static bool goesOn(const QPointer<SpeedTestController> &self, int generation);
    [[nodiscard]] bool tunnelConnected() const;
    void setProgress(SpeedTestPhase phase, double mbps, double fraction);
    void setServer(int index, int total);
    void setCurrentLabel(const QString &label);
    void setRunning(bool on);

    Holders m_holders;
    SpeedTestService m_service;
    bool m_starting = false;
    bool m_running = false;
    SpeedTestPhase m_phase = SpeedTestPhase::Idle;
    double m_mbps = 0;
    double m_fraction = 0;
    QString m_currentLabel;
    int m_serverIndex = 0;
    int m_serverTotal = 0;
    QList<SpeedTestResult> m_results;
    QList<SpeedTestResult> m_history;
    bool m_historyLoading = true;
    /// Which run the results and events belong to.
    int m_generation = 0;
    std::shared_ptr<SpeedTestRun> m_subscription;
    /// Released when the current server's stream ends, on Stop and when the screen goes.
    std::shared_ptr<Latch> m_settled;
};
