/*
 * Starts measurements as detached coroutines that share ownership of their progress stream, so a
 * run outlives the service that started it. A process-wide slot holds the shared task of the last
 * measurement started. Each new run takes the previous task from there and waits for it before
 * connecting, which makes measurements go one at a time. A measurement emits phase events, hands
 * its result to the callback, emits Done or Error, stores a success in the preferences-backed
 * history and then ends the stream. History is JSON text under one preference key, newest first,
 * cut to the history capacity.
 */
#include "speedtestservice.h"

#include "platform/failuretext.h"
#include "platform/preferences.h"
#include "speedtest/speedtestlog.h"
#include "speedtest/speedteststeps.h"
#include "tunnel/korvanbridge.h"

#include <QJsonDocument>

#include <optional>

namespace {

// The last measurement started in the process; the next one waits for it.
std::optional<SharedTask<void>> &lastMeasurement()
{
    // A function-local static: it is created on first use and shared by every service instance in
    // the process.
    static std::optional<SharedTask<void>> last;
    return last;
}

// Everything is taken by value or by shared pointer and nothing refers to the service object, so
// the coroutine keeps going after the service is destroyed.
QCoro::Task<void> measure(std::shared_ptr<SpeedTestRun> run, Preferences *preferences,
                          SpeedTestSettings settings, QString serverAddress, QString serverLabel,
                          QString socksListen, SpeedTestService::OnResult onResult,
                          std::optional<SharedTask<void>> before)
{
    // Each run waits only for the one started right before it; since that one waited for its own
    // predecessor, a chain of runs proceeds strictly one after another.
    if (before && !before->isFinished()) {
        qCInfo(lcSpeedTest) << "speed test waits for the one still running";
        co_await *before; // never raises: its failures end in its result
    }
    SpeedTestSample sample;
    try {
        using namespace SpeedTestSteps;
        // Each phase is announced with rate and fraction 0 before its step starts, so the screen
        // switches phase before the first tick arrives.
        run->emitEvent({SpeedTestPhase::Latency, 0, 0});
        const Ping ping = co_await _runPing(socksListen, settings);
        run->emitEvent({SpeedTestPhase::Download, 0, 0});
        // The progress lambdas capture the shared run, which keeps the stream alive for as long as
        // a step can still report.
        const Progress onDownload = [run](double mbps, double fraction) {
            run->emitEvent({SpeedTestPhase::Download, mbps, fraction});
        };
        const Transfer down = co_await _runDownload(socksListen, onDownload, settings);
        run->emitEvent({SpeedTestPhase::Upload, 0, 0});
        const Progress onUpload = [run](double mbps, double fraction) {
            run->emitEvent({SpeedTestPhase::Upload, mbps, fraction});
        };
        const Transfer up = co_await _runUpload(socksListen, onUpload, settings);
        // The figures are copied only after all three steps succeeded, so a throw in any step
        // leaves none of them.
        sample.latencyMs = ping.latencyMs;
        sample.jitterMs = ping.jitterMs;
        sample.downloadMbps = down.averageMbps;
        sample.downloadPeakMbps = down.peakMbps;
        sample.uploadMbps = up.averageMbps;
        sample.uploadPeakMbps = up.peakMbps;
    } catch (...) {
        // The error result carries only the error text, with every figure at its default.
        sample = SpeedTestSample{};
        sample.error = QStringLiteral("Exception: ") + failureText(std::current_exception());
    }
    // The timestamp is taken from the clock after the measurement ends, not when it started.
    const SpeedTestResult result{settings.clock->now(), serverLabel, serverAddress, sample};
    if (sample.error) {
        qCInfo(lcSpeedTest).noquote()
            << QStringLiteral("speed test of %1 failed: %2").arg(serverLabel, *sample.error);
    } else {
        qCInfo(lcSpeedTest).noquote()
            << QStringLiteral("speed test of %1: down %2 Mbps, up %3 Mbps, "
                              "latency %4 ms, jitter %5 ms")
                   .arg(serverLabel)
                   .arg(sample.downloadMbps, 0, 'f', 1)
                   .arg(sample.uploadMbps, 0, 'f', 1)
                   .arg(sample.latencyMs, 0, 'f', 1)
                   .arg(sample.jitterMs, 0, 'f', 1);
    }
    // A throwing callback is logged and swallowed, so the final event, the history write and the
    // end still happen.
    try {
        if (onResult)
            onResult(result);
    } catch (...) {
        qCWarning(lcSpeedTest).noquote()
            << "speed test result callback failed:" << failureText(std::current_exception());
    }
    // The result callback has already run here, so a listener sees the result before the Done or
    // Error phase; only successes are stored.
    if (sample.error) {
        run->emitEvent({SpeedTestPhase::Error, 0, 0});
    } else {
        run->emitEvent({SpeedTestPhase::Done, 0, 0});
        SpeedTestService::_persistResult(preferences, result, settings);
    }
    run->end();
}

} // namespace

SpeedTestService::SpeedTestService(KorvanBridge *bridge, Preferences *preferences,
                                   SpeedTestSettings settings)
    : m_bridge(bridge), m_preferences(preferences), m_settings(std::move(settings))
{}

// The new task is recorded as the last measurement before run returns, so even a run started right
// after it waits for this one.
std::shared_ptr<SpeedTestRun> SpeedTestService::run(QString serverAddress, QString serverLabel,
                                                    QString socksListen, OnResult onResult)
{
    auto stream = std::make_shared<SpeedTestRun>();
    std::optional<SharedTask<void>> &last = lastMeasurement();
    // The previous task is copied out before the slot is overwritten with this one.
    const std::optional<SharedTask<void>> before = last;
    const SharedTask<void> task(measure(stream, m_preferences, m_settings, std::move(serverAddress),
                                        std::move(serverLabel), std::move(socksListen),
                                        std::move(onResult), before));
    stream->setFinished(task);
    last = task;
    return stream;
}

QCoro::Task<QString> SpeedTestService::resolveSocksListen()
{
    if (!m_bridge)
        co_return QString();
    // A failed bridge call, or an ok result without a value, gives an empty string, and an empty
    // string makes the steps connect directly rather than through SOCKS5.
    const CoreResult<QString> listen = co_await m_bridge->getListenAddr();
    co_return listen.ok() ? listen.value.value_or(QString()) : QString();
}

QList<SpeedTestResult> SpeedTestService::loadHistory() const
{
    return loadHistory(m_preferences, m_settings);
}

// No preferences, a missing key and an empty stored text all give an empty list; the parser also
// gets the current time.
QList<SpeedTestResult> SpeedTestService::loadHistory(Preferences *preferences,
                                                     const SpeedTestSettings &settings)
{
    if (!preferences)
        return {};
    const std::optional<QString> stored = preferences->text(SpeedTestHistory::preferenceKey);
    if (!stored || stored->isEmpty())
        return {};
    return SpeedTestHistory::fromJson(stored->toUtf8(), settings.clock->now());
}

// Removing the key leaves nothing stored, which loadHistory reads as an empty history.
void SpeedTestService::clearHistory()
{
    if (m_preferences)
        m_preferences->remove(SpeedTestHistory::preferenceKey);
}

// Reads, prepends and rewrites the whole stored list each time.
void SpeedTestService::_persistResult(Preferences *preferences, const SpeedTestResult &result,
                                      const SpeedTestSettings &settings)
{
    // Error results are turned away here too, so a direct caller cannot store one.
    if (!preferences || result.sample.error)
        return;
    QList<SpeedTestResult> history = loadHistory(preferences, settings);
    history.prepend(result);
    // With the list already at capacity, the prepend makes it capacity + 1 and the resize drops
    // the oldest entry from the end.
    if (history.size() > SpeedTestHistory::capacity)
        history.resize(SpeedTestHistory::capacity);
    preferences->setText(
        SpeedTestHistory::preferenceKey,
        QString::fromUtf8(
            QJsonDocument(SpeedTestHistory::toJson(history)).toJson(QJsonDocument::Compact)));
}
