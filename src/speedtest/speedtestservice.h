#pragma once

#include "speedtest/speedtestrun.h"
#include "speedtest/speedtestsettings.h"
#include "speedtest/speedtesttypes.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class KorvanBridge;
class Preferences;

/// Measures latency, jitter, download and upload through the running tunnel, against the
/// measurement service behind the core, and keeps the last ten successful results.
///
/// One measurement runs at a time in the process: a run started while another is still under
/// way (a stopped one finishing in the background) waits for it before it opens a connection.
class SpeedTestService {
public:
    using OnResult = std::function<void(const SpeedTestResult &)>;

    SpeedTestService(KorvanBridge *bridge, Preferences *preferences,
                     SpeedTestSettings settings = {});

    /// Starts a measurement at once and returns its progress stream. `onResult` is called
    /// exactly once, with the result or with a result whose sample carries the error. The run
    /// does not depend on this service: it finishes (and stores its result) after the service
    /// is gone. An empty `socksListen` takes the direct path.
    std::shared_ptr<SpeedTestRun> run(QString serverAddress, QString serverLabel,
                                      QString socksListen, OnResult onResult);

    /// The core's current SOCKS5 listen address; empty when it has none or the call failed.
    QCoro::Task<QString> resolveSocksListen();

    /// The stored results, newest first; empty when missing or unreadable.
    [[nodiscard]] QList<SpeedTestResult> loadHistory() const;
    void clearHistory();

    /// Puts a successful result in front of the history, keeping the newest ten.
    static void _persistResult(Preferences *preferences, const SpeedTestResult &result,
                               const SpeedTestSettings &settings);
    [[nodiscard]] static QList<SpeedTestResult> loadHistory(Preferences *preferences,
                                                            const SpeedTestSettings &settings);

    [[nodiscard]] const SpeedTestSettings &settings() const { return m_settings; }

private:
    KorvanBridge *m_bridge;
    Preferences *m_preferences;
    SpeedTestSettings m_settings;
};
