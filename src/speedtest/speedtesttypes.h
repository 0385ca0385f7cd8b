#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace SpeedTestPhases {
Q_NAMESPACE

/// In this order; QML names them SpeedTestPhase.Idle and so on.
enum class Phase { Idle, Latency, Download, Upload, Done, Error };
Q_ENUM_NS(Phase)

} // namespace SpeedTestPhases

using SpeedTestPhase = SpeedTestPhases::Phase;

/// One progress event: the rate of the last measuring interval and how far the phase is (both 0
/// outside the measuring loops).
struct SpeedTestProgress {
    SpeedTestPhase phase = SpeedTestPhase::Idle;
    double mbps = 0;
    double fraction = 0;
    bool operator==(const SpeedTestProgress &) const = default;
};
Q_DECLARE_METATYPE(SpeedTestProgress)

/// The measured values, 0 when not measured; a failed test has only its error.
struct SpeedTestSample {
    double downloadMbps = 0;
    double downloadPeakMbps = 0;
    double uploadMbps = 0;
    double uploadPeakMbps = 0;
    double latencyMs = 0;
    double jitterMs = 0;
    std::optional<QString> error;
    bool operator==(const SpeedTestSample &) const = default;
};

struct SpeedTestResult {
    /// Local time at which the test finished.
    QDateTime timestamp;
    /// The host part of the server address (before its first ":").
    QString serverLabel;
    QString serverAddress;
    SpeedTestSample sample;
    bool operator==(const SpeedTestResult &) const = default;
};
Q_DECLARE_METATYPE(SpeedTestResult)

/// A failure of the engine's own; the result's error text is "Exception: " and the message.
class SpeedTestFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SpeedTestFailure(const QString &message) : std::runtime_error(message.toStdString()) {}
};

namespace SpeedTestMath {

/// The 4-byte mode header: 1, the seconds clamped to 1..30, 0, 0.
[[nodiscard]] QByteArray modeHeader(int seconds);

struct LatencyFigures {
    double latencyMs = 0;
    double jitterMs = 0;
};
/// Latency is the mean round trip; jitter the population standard deviation of the absolute
/// differences between consecutive round trips.
[[nodiscard]] LatencyFigures latency(const QList<double> &roundTripsMs);

/// Megabits per second of `bytes` moved in `elapsedUs` microseconds; 0 without elapsed time.
[[nodiscard]] double mbps(qint64 bytes, qint64 elapsedUs);

/// How far a phase is after `elapsedMs` of `spanMs`, clamped to 0..1.
[[nodiscard]] double fraction(qint64 elapsedMs, qint64 spanMs);

} // namespace SpeedTestMath

/// The core's listen address as host and port: "host:port" or "[address]:port".
struct SocksListen {
    QString host;
    quint16 port = 0;

    /// Raises SpeedTestFailure with the invalid-listen or invalid-port text.
    [[nodiscard]] static SocksListen parse(const QString &text);
};

namespace SpeedTestHistory {

inline const QString preferenceKey = QStringLiteral("speed_test_history_v1");
inline constexpr int capacity = 10;

/// The stored form; the timestamp as local ISO-8601 with six fractional digits.
[[nodiscard]] QJsonArray toJson(const QList<SpeedTestResult> &results);
/// Reads the stored form by its rules: missing values take their defaults, a timestamp that
/// does not parse becomes `now`, and any value of the wrong type makes the whole history empty.
[[nodiscard]] QList<SpeedTestResult> fromJson(const QByteArray &text, const QDateTime &now);

} // namespace SpeedTestHistory
