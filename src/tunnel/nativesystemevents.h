#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>

#include <memory>

class QAbstractNativeEventFilter;
class QWindow;
class SystemEventService;

/// The window's native side of the system-event channel on this platform, fed to the service as
/// the channel's method calls. Windows: the WM_POWERBROADCAST and WM_ACTIVATEAPP messages of
/// the application's windows, and WM_WTSSESSION_CHANGE of the window it watches. Elsewhere:
/// sleep and wake from logind's PrepareForSleep (system bus), the session's Lock and Unlock,
/// and window activation; a missing bus or logind only disables that source.
class NativeSystemEvents : public QObject {
    Q_OBJECT
public:
    explicit NativeSystemEvents(SystemEventService *service, QObject *parent = nullptr);
    ~NativeSystemEvents() override;

    /// Windows sends a session's lock and unlock only to windows that asked for them.
    void watchWindow(QWindow *window);

    /// True when sleep/wake notifications are being received from the system.
    [[nodiscard]] bool sleepSourceActive() const { return m_sleepSource; }
    /// True while a delay lock holds the system's sleep until "willSleep" was handled.
    [[nodiscard]] bool holdsSleepDelay() const { return m_sleepDelay.isValid(); }

Q_SIGNALS:
    /// The delay lock was taken or released (tests).
    void sleepDelayChanged();

private Q_SLOTS:
    void onPrepareForSleep(bool start);
    void onSessionLock();
    void onSessionUnlock();

private:
    void takeSleepDelay();
    void followSession();

    SystemEventService *m_service;
    bool m_sleepSource = false;
    // logind waits for delay locks before sleeping, so "willSleep" is handled before the
    // network goes; released at once after.
    QDBusUnixFileDescriptor m_sleepDelay;
    bool m_takingDelay = false;
    std::unique_ptr<QAbstractNativeEventFilter> m_windowsMessages;
};
