#pragma once

#include <QObject>

class SystemEventService;

/// The window's native side of the system-event channel on this platform: sleep and wake from
/// logind's PrepareForSleep (system bus) and window activation, fed to the service as the
/// channel's method calls. A missing bus or logind only disables that source.
class NativeSystemEvents : public QObject {
    Q_OBJECT
public:
    explicit NativeSystemEvents(SystemEventService *service, QObject *parent = nullptr);

    /// True when sleep/wake notifications are being received from the system.
    [[nodiscard]] bool sleepSourceActive() const { return m_sleepSource; }

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    SystemEventService *m_service;
    bool m_sleepSource = false;
};
