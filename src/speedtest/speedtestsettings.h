#pragma once

#include "platform/clock.h"

#include <QString>

#include <chrono>

/// Every address, duration and limit of a speed test, with the production values. Tests shorten
/// the durations; the wire still asks the service for whole seconds.
struct SpeedTestSettings {
    /// The measurement service, reached through the tunnel.
    QString measurementHost = QStringLiteral("198.18.0.1");
    quint16 downloadPort = 1;
    quint16 uploadPort = 2;
    quint16 echoPort = 3;

    /// Seconds asked in the mode header of the latency and of the transfer connections.
    int pingSeconds = 3;
    int transferSeconds = 8;

    std::chrono::milliseconds directConnectLimit{10000};
    std::chrono::milliseconds socksConnectLimit{5000};
    std::chrono::milliseconds greetingLimit{5000};
    std::chrono::milliseconds connectReplyLimit{10000};
    /// Handing queued data to the system; bounds a peer that stops reading.
    std::chrono::milliseconds flushLimit{10000};

    int probeCount = 13;
    std::chrono::milliseconds probeLimit{5000};
    std::chrono::milliseconds probeGap{80};

    /// The download's fraction reaches 1 after downloadSpan; chunks after downloadDeadline end
    /// it, and downloadLimit bounds a silent connection.
    std::chrono::milliseconds downloadSpan{8000};
    std::chrono::milliseconds downloadDeadline{12000};
    std::chrono::milliseconds downloadLimit{14000};

    std::chrono::milliseconds uploadSpan{8000};
    /// How long the service's count answer is awaited after the upload.
    std::chrono::milliseconds countLimit{3000};

    /// Progress is reported at most once per interval.
    std::chrono::milliseconds tickInterval{250};

    /// Intervals come from its monotonic side, the result's timestamp from its wall side.
    Clock *clock = Clock::system();
};
