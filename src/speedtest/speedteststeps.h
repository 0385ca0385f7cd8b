#pragma once

#include "speedtest/chunkreader.h"
#include "speedtest/speedtestsettings.h"
#include "speedtest/speedtesttypes.h"

#include <QCoroTask>

#include <functional>
#include <memory>

/// The measurement's steps, each on connections of its own; every failure raises
/// SpeedTestFailure (the run turns it into the result's error text).
namespace SpeedTestSteps {

/// Rate in Mbps and the phase's fraction 0..1.
using Progress = std::function<void(double mbps, double fraction)>;

struct Ping {
    double latencyMs = 0;
    double jitterMs = 0;
    /// The round trips that counted, in milliseconds.
    QList<double> roundTripsMs;
};

struct Transfer {
    double averageMbps = 0;
    double peakMbps = 0;
    /// Bytes the average is taken from (the service's count for an upload that got one).
    qint64 bytes = 0;
};

/// A connection to the measurement service at `port`: direct when `socksListen` is empty,
/// else through the core's SOCKS5 listener.
QCoro::Task<std::unique_ptr<ChunkReader>> _openTunnelSocket(QString socksListen, quint16 port,
                                                            SpeedTestSettings settings);
QCoro::Task<std::unique_ptr<ChunkReader>> _openViaSocks5(QString socksListen, quint16 port,
                                                         SpeedTestSettings settings);

[[nodiscard]] inline QByteArray _modeHeader(int seconds)
{
    return SpeedTestMath::modeHeader(seconds);
}

QCoro::Task<Ping> _runPing(QString socksListen, SpeedTestSettings settings);
QCoro::Task<Transfer> _runDownload(QString socksListen, Progress onProgress,
                                   SpeedTestSettings settings);
QCoro::Task<Transfer> _runUpload(QString socksListen, Progress onProgress,
                                 SpeedTestSettings settings);

} // namespace SpeedTestSteps
