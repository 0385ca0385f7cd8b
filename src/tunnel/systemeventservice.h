#pragma once

#include "platform/clock.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariant>

#include <chrono>

/// Durations of the heartbeat; tests shorten them.
struct SystemEventSettings {
    std::chrono::milliseconds heartbeatInterval{10000};
    std::chrono::milliseconds gapThreshold{30000};
};

/// Tells the tunnel controller when the computer woke, is about to sleep, or the window became
/// active again, and the lock when the user's session was locked and unlocked. Events come from the
/// window's native side (handleMethodCall, the channel "com.korvan.tunnel/system") and from a
/// heartbeat that notices a pause only sleep explains. The application root creates the one
/// instance and keeps it for the whole process.
class SystemEventService : public QObject {
    Q_OBJECT
public:
    enum class SystemEvent { Wake, Foreground, WillSleep, SessionLocked, SessionUnlocked };
    Q_ENUM(SystemEvent)

    using Settings = SystemEventSettings;

    static constexpr char channelName[] = "com.korvan.tunnel/system";

    explicit SystemEventService(Clock *clock, Settings settings = Settings(),
                                QObject *parent = nullptr);

    /// One call from the native side; always answers null.
    QVariant handleMethodCall(const QString &method, const QVariant &arguments = QVariant());

    /// A heartbeat tick (the timer calls it; tests call it after moving the clock).
    void beat();

    [[nodiscard]] QDateTime lastBeat() const { return m_lastBeat; }

    /// "SystemEvent.wake", "SystemEvent.foreground", "SystemEvent.willSleep",
    /// "SystemEvent.sessionLocked", "SystemEvent.sessionUnlocked".
    [[nodiscard]] static QString eventName(SystemEvent event);
    /// hours:minutes:seconds.microseconds, e.g. "0:00:30.000000".
    [[nodiscard]] static QString formatDuration(qint64 microseconds);

Q_SIGNALS:
    void systemEvent(SystemEventService::SystemEvent event);

private:
    Clock *m_clock;
    Settings m_settings;
    QDateTime m_lastBeat;
    QTimer m_heartbeat;
};
