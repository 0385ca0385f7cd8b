#pragma once

#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;
class SystemEventService;

/// The window's native side of the system-event channel on this platform, fed to the service as
/// the channel's method calls. Windows: the WM_POWERBROADCAST and WM_ACTIVATEAPP messages of
/// the application's windows. Elsewhere: sleep and wake from logind's PrepareForSleep (system
/// bus) and window activation; a missing bus or logind only disables that source.
class NativeSystemEvents : public QObject {
    Q_OBJECT
public:
    explicit NativeSystemEvents(SystemEventService *service, QObject *parent = nullptr);
    ~NativeSystemEvents() override;

    /// True when sleep/wake notifications are being received from the system.
    [[nodiscard]] bool sleepSourceActive() const { return m_sleepSource; }

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    SystemEventService *m_service;
    bool m_sleepSource = false;
    std::unique_ptr<QAbstractNativeEventFilter> m_windowsMessages;
};
