#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include "account/account.h"
#include "app/accountconfigbinder.h"
#include "app/signout.h"
#include "l10n/localization.h"
#include "locations/locationpinger.h"
#include "locations/locationsbrowser.h"
#include "lock/lockprovider.h"
#include "platform/qmlsingleton.h"
#include "tunnel/tunnel.h"

class AuthGate;
class Clock;
class DataSealer;
class DeviceIdService;
class KorvanBridge;
class KorvanFFI;
class LocalAuthentication;
class LocaleProvider;
class LocationSwitcher;
class SetupWizard;
class NativeSystemEvents;
class Preferences;
class QJSEngine;
class QQmlEngine;
class QWindow;
class SecureStorage;
class SplitTunnelProvider;
class SystemEventService;
class ThemeProvider;

/// The application root: creates every state holder once, in a fixed order, wires the ones
/// that depend on each other, and hands each to QML as a singleton of its type. The holders
/// live as long as the root; signing out resets them and never recreates them.
class KorvanApp : public QObject, public QmlSingleton<KorvanApp> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// A sign-out or account deletion is running; screens disable the entry meanwhile.
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    /// The preference file was damaged and the settings were read from its last good copy;
    /// stands until a screen has told the user (acknowledgeSettingsRestored).
    Q_PROPERTY(bool settingsRestored READ settingsRestored NOTIFY settingsRestoredChanged)
public:
    /// The boundaries the root builds on; every pointer outlives the root. Tests pass their
    /// own store, storage, clock and core; null members get the production ones.
    struct Options {
        Preferences *preferences = nullptr;
        SecureStorage *secureStorage = nullptr;
        Clock *clock = nullptr;
        std::shared_ptr<KorvanFFI> ffi;
        /// Alternative API base URLs; empty turns failover off.
        QStringList serverFronts;
        KorvanBridgeSettings bridge;
        TunnelOptions tunnel;
        AccountSettings account;
        AccountConfigBinderSettings binder;
        SignOutSettings signOut;
        /// The locations view's ping runs.
        LocationPingerSettings pings;
        LockSettings lock;
        /// The platform's local authentication; null: this system's own.
        LocalAuthentication *localAuthentication = nullptr;
        /// Listen to logind and window activation (off in tests that fake the events).
        bool nativeSystemEvents = true;
        /// The system's light/dark reading (true dark, none unreadable) and the title bar's
        /// setter; null: the desktop's own.
        std::function<QCoro::Task<std::optional<bool>>()> systemDarkReader;
        std::function<void(QWindow *window, bool dark)> darkTitleBar;
    };

    explicit KorvanApp(Options options, QObject *parent = nullptr);
    ~KorvanApp() override;

    [[nodiscard]] Tunnel *tunnel() const { return m_tunnel; }
    [[nodiscard]] SplitTunnelProvider *splitTunnel() const { return m_splitTunnel; }
    [[nodiscard]] Account *account() const { return m_account; }
    [[nodiscard]] LockProvider *lock() const { return m_lock; }
    [[nodiscard]] ThemeProvider *theme() const { return m_theme; }
    [[nodiscard]] LocaleProvider *locale() const { return m_locale; }
    [[nodiscard]] SetupWizard *setupWizard() const { return m_setupWizard; }
    [[nodiscard]] AuthGate *gate() const { return m_gate; }
    [[nodiscard]] LocationSwitcher *locationSwitcher() const { return m_locationSwitcher; }
    [[nodiscard]] KorvanBridge *bridge() const { return m_bridge; }
    [[nodiscard]] SystemEventService *systemEvents() const { return m_systemEvents; }
    [[nodiscard]] LocationPingerSettings pingSettings() const { return m_options.pings; }

    [[nodiscard]] bool signingOut() const { return m_signingOut; }
    [[nodiscard]] bool settingsRestored() const { return m_settingsRestored; }
    /// The user has been told; the notice is not raised again in this run.
    Q_INVOKABLE void acknowledgeSettingsRestored();

    /// The window whose title bar follows the theme; set once it is open.
    void setWindow(QWindow *window);

    /// Signs out (tunnel stopped, configurations forgotten, session ended); the lock stays as
    /// it is. Resolves with `{ok: true}` when done; never fails.
    Q_INVOKABLE QCoro::QmlTask signOutAsync();
    /// Signs out and resets the application lock (the forgotten-PIN path).
    Q_INVOKABLE QCoro::QmlTask signOutAndResetLockAsync();
    /// Deletes the account on the server, then signs out. Resolves with `{ok: true}` or
    /// `{ok: false, error}` with the failure code; `accountDeletionFailed` carries the same code.
    Q_INVOKABLE QCoro::QmlTask deleteAccountAsync();

    /// The locations view's state on the root's holders, owned by `view` and gone with it.
    Q_INVOKABLE LocationsBrowser *newLocationsBrowser(QObject *view, Localization *localization);

    /// The C++ forms of the invokables above.
    QCoro::Task<void> runSignOut(bool resetLock);
    QCoro::Task<QString> runAccountDeletion();

Q_SIGNALS:
    void signingOutChanged();
    void settingsRestoredChanged();
    void accountDeletionFailed(const QString &code);

private:
    void setSigningOut(bool on);
    void registerSingletons();
    [[nodiscard]] SignOutTargets signOutTargets() const;

    Options m_options;
    std::unique_ptr<Preferences> m_ownPreferences;
    std::unique_ptr<SecureStorage> m_ownSecureStorage;
    Preferences *m_preferences = nullptr;
    SecureStorage *m_secureStorage = nullptr;
    std::unique_ptr<DeviceIdService> m_deviceIds;
    std::unique_ptr<LocalAuthentication> m_ownLocalAuth;
    QPointer<QWindow> m_window;
    DataSealer *m_sealer = nullptr;
    KorvanBridge *m_bridge = nullptr;
    SystemEventService *m_systemEvents = nullptr;
    NativeSystemEvents *m_nativeEvents = nullptr;
    Tunnel *m_tunnel = nullptr;
    SplitTunnelProvider *m_splitTunnel = nullptr;
    LockProvider *m_lock = nullptr;
    Account *m_account = nullptr;
    ThemeProvider *m_theme = nullptr;
    LocaleProvider *m_locale = nullptr;
    SetupWizard *m_setupWizard = nullptr;
    AuthGate *m_gate = nullptr;
    LocationSwitcher *m_locationSwitcher = nullptr;
    bool m_signingOut = false;
    bool m_settingsRestored = false;
    bool m_sawSignedOut = false;
};
