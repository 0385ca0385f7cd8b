/*
 * Builds the application's object graph. It takes injected boundaries or falls back to defaults,
 * creates the state holders in a fixed order, and links the tunnel controller, lock and account
 * session. It then registers each holder as a QML singleton. AuthGate receives factories that
 * build the configuration binder and the error reporter on demand through a guarded pointer to the
 * root. Sign-out and account deletion run as coroutines: each raises signingOut, hands the holders
 * to the shared teardown, then lowers the flag on the gate and on the root. Destruction removes
 * the switcher and the gate before disposing of the tunnel.
 */
#include "korvanapp.h"

#include "account/accountsession.h"
#include "account/clienterrorreporter.h"
#include "account/deviceidservice.h"
#include "account/failurecodes.h"
#include "account/useragentclient.h"
#include "app/applog.h"
#include "app/authgate.h"
#include "app/localeprovider.h"
#include "app/themeprovider.h"
#include "l10n/localization.h"
#include "locations/locationsbrowser.h"
#include "locations/locationswitcher.h"
#include "platform/datasealer.h"
#include "platform/detach.h"
#include "platform/keychainsecurestorage.h"
#include "platform/localauthentication.h"
#include "platform/preferences.h"
#include "platform/systemtheme.h"
#include "platform/windowchrome.h"
#include "settings/setupwizard.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/nativesystemevents.h"
#include "tunnel/splittunnelprovider.h"
#include "tunnel/systemeventservice.h"
#include "tunnel/tunnelcontroller.h"

#include <QQmlEngine>
#include <QWindow>

namespace {

// Resolves at once to false; the location switcher gets this task when no binder exists to install
// a document.
QCoro::Task<bool> nothingInstalled()
{
    co_return false;
}

// The teardown logs a raised failure as "lock reset failed: {error}".
QCoro::Task<void> resetLockOf(QPointer<LockProvider> lock)
{
    // A destroyed lock holder and a refused removal both surface as exceptions for the teardown to
    // log.
    if (!lock)
        throw std::runtime_error("no lock holder");
    auto resetting = lock->reset();
    const bool reset = co_await std::move(resetting);
    if (!reset)
        throw std::runtime_error("secure storage refused to remove the PIN");
}

} // namespace

KorvanApp::KorvanApp(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
    m_preferences = m_options.preferences;
    if (!m_preferences) {
        m_ownPreferences = std::make_unique<Preferences>();
        m_preferences = m_ownPreferences.get();
    }
    // Read once at start. The flag stays set until acknowledgeSettingsRestored clears it.
    m_settingsRestored = m_preferences->recovery() == Preferences::Recovery::FromCopy;
    m_secureStorage = m_options.secureStorage;
    if (!m_secureStorage) {
        m_ownSecureStorage = std::make_unique<KeychainSecureStorage>();
        m_secureStorage = m_ownSecureStorage.get();
    }
    // Null options fall back to the system clock and the shared core interface.
    Clock *clock = m_options.clock ? m_options.clock : Clock::system();
    const std::shared_ptr<KorvanFFI> ffi = m_options.ffi ? m_options.ffi : KorvanFFI::shared();

    m_sealer = new DataSealer(m_secureStorage, this);
    m_bridge = new KorvanBridge(ffi, m_options.bridge, this);
    m_systemEvents = new SystemEventService(clock, {}, this);
    if (m_options.nativeSystemEvents)
        m_nativeEvents = new NativeSystemEvents(m_systemEvents, this);

    // The holders, in the order of the table; each is created once and lives as long as the
    // root. Long loads run on without being awaited.
    m_tunnel = new Tunnel(m_bridge, m_preferences, m_sealer, m_options.tunnel, clock, this);
    m_tunnel->loadConfig();

    m_splitTunnel =
        new SplitTunnelProvider(m_preferences, SplitTunnelProvider::pushTo(m_bridge), this);
    // The rules load runs detached with a log label, so construction does not wait for it.
    detach(m_splitTunnel->loadRules(), QStringLiteral("[app] split-tunnel rules load"));

    LocalAuthentication *localAuth = m_options.localAuthentication;
    if (!localAuth) {
        m_ownLocalAuth = LocalAuthentication::system();
        localAuth = m_ownLocalAuth.get();
    }
    m_lock =
        new LockProvider(m_preferences, m_secureStorage, localAuth, clock, m_options.lock, this);
    m_lock->bindApplication();
    m_lock->bindSystemEvents(m_systemEvents);
    detach(m_lock->load(), QStringLiteral("[app] lock load"));

    // The controller holds its collaborators before the first connection attempt.
    m_tunnel->controller()->setSplitTunnelProvider(m_splitTunnel);
    m_tunnel->controller()->setLockCollaborator(m_lock);
    m_tunnel->controller()->bindSystemEvents(m_systemEvents);

    m_deviceIds = std::make_unique<DeviceIdService>(m_secureStorage, DeviceInfoSource::system(),
                                                    m_options.account.secureStorageLimit);
    m_account = new Account(m_options.serverFronts, m_preferences, m_secureStorage,
                            m_deviceIds.get(), m_sealer, clock, m_options.account, this);
    m_account->setBridge(m_bridge);
    // The tunnel hands the account's token to the core with each start; empty once signed out.
    TunnelController *controller = m_tunnel->controller();
    AccountSession *session = m_account->session();
    // Seeds the token present now, since the connection below only forwards later changes.
    controller->setAccessToken(session->accessToken());
    connect(session, &AccountSession::accessTokenChanged, controller,
            [controller, session] { controller->setAccessToken(session->accessToken()); });
    detach(m_account->load(), QStringLiteral("[app] account load"));

    // Callbacks that may outlive the root capture this guarded pointer. Once the root is gone they
    // return empty or do nothing instead of touching freed members.
    QPointer<KorvanApp> self(this);
    if (!m_options.systemDarkReader)
        m_options.systemDarkReader = [] {
            return readSystemDarkMode();
        };
    if (!m_options.darkTitleBar)
        m_options.darkTitleBar = [](QWindow *window, bool dark) {
            WindowChrome::setDarkTitleBar(window, dark);
        };
    m_theme = new ThemeProvider(
        m_preferences, m_options.systemDarkReader,
        [self](bool dark) {
            // Theme changes reach the title bar only after setWindow has supplied a window.
            if (self && self->m_window)
                self->m_options.darkTitleBar(self->m_window, dark);
        },
        std::chrono::seconds(4), this);
    m_locale = new LocaleProvider(m_preferences, this);
    m_setupWizard = new SetupWizard(m_tunnel->settings(), m_preferences, this);

    // Copied into the factory, so every binder is built with the settings passed at construction.
    const AccountConfigBinderSettings binderSettings = m_options.binder;
    m_gate = new AuthGate(
        m_account->session(), m_tunnel->controller(),
        [self, binderSettings]() -> std::unique_ptr<AccountConfigBinder> {
            if (!self)
                return {};
            return std::make_unique<AccountConfigBinder>(self->m_account, self->m_tunnel->servers(),
                                                         self->m_tunnel->controller(),
                                                         binderSettings);
        },
        [self]() -> std::shared_ptr<ClientErrorReporter> {
            if (!self)
                return {};
            // Its own plain client: reports use no failover and no token refresh.
            return std::make_shared<ClientErrorReporter>(self->m_account->session(),
                                                         std::make_shared<UserAgentClient>());
        },
        this);
    QPointer<LockProvider> lock = m_lock;
    // A missing lock holder reads as loaded and unlocked, so the gate never waits on it.
    m_gate->setLockState(AuthGate::LockState{[lock] { return !lock || lock->loaded(); },
                                             [lock] {
                                                 return lock && lock->locked();
                                             }});
    // Lock changes re-run the gate's evaluation, just as the account's notifications do.
    connect(m_lock, &LockProvider::stateChanged, m_gate, &AuthGate::evaluate);
    // A sign-in after the start was signed out is a fresh one: it proves the user, which a
    // lock kept only for unreadable storage gives way to.
    connect(session, &AccountSession::loadedChanged, m_lock, [this, session] {
        // Only ever sets the flag; a loaded, signed-out session marks that a later sign-in is
        // fresh.
        m_sawSignedOut = m_sawSignedOut || (session->loaded() && !session->signedIn());
    });
    connect(session, &AccountSession::signedInChanged, m_lock, [this, session] {
        // A sign-in after a seen sign-out tells the lock it is fresh. The flag is never cleared
        // here, so every later sign-in also notifies the lock.
        if (session->loaded() && !session->signedIn())
            m_sawSignedOut = true;
        else if (session->loaded() && session->signedIn() && m_sawSignedOut)
            m_lock->noteFreshSignIn();
    });
    // The account's load may have ended already.
    m_sawSignedOut = session->loaded() && !session->signedIn();
    m_locationSwitcher = new LocationSwitcher(
        m_account->locations(), m_account->config(), m_tunnel->controller(),
        [self](QJsonObject document) -> QCoro::Task<bool> {
            // A missing root, gate or binder makes the installation resolve to false.
            AccountConfigBinder *binder = self && self->m_gate ? self->m_gate->binder() : nullptr;
            if (!binder)
                return nothingInstalled();
            return binder->installed(std::move(document));
        },
        this);

    registerSingletons();
}

KorvanApp::~KorvanApp()
{
    // The gate's binder and reporter talk to the holders: they go first.
    delete m_locationSwitcher;
    m_locationSwitcher = nullptr;
    delete m_gate;
    m_gate = nullptr;
    // The tunnel is disposed of explicitly after the gate is gone. The other QObject holders are
    // children of the root and are deleted with it.
    m_tunnel->dispose();
}

void KorvanApp::registerSingletons()
{
    // QML looks each holder up by type; every create() hands out these instances.
    m_tunnel->registerSingletons();
    SplitTunnelProvider::setInstance(m_splitTunnel);
    m_account->registerSingletons();
    ThemeProvider::setInstance(m_theme);
    LocaleProvider::setInstance(m_locale);
    LockProvider::setInstance(m_lock);
    SetupWizard::setInstance(m_setupWizard);
    AuthGate::setInstance(m_gate);
    LocationSwitcher::setInstance(m_locationSwitcher);
    KorvanApp::setInstance(this);
}

void KorvanApp::setWindow(QWindow *window)
{
    // A theme that follows the system is not applied here. Only an explicit light or dark mode is
    // pushed to the new window at once.
    m_window = window;
    if (m_nativeEvents)
        m_nativeEvents->watchWindow(window);
    if (m_theme && window && m_theme->effectiveMode() != ThemeProvider::System)
        m_options.darkTitleBar(window, m_theme->isDark());
}

SignOutTargets KorvanApp::signOutTargets() const
{
    // Guarded, so the teardown's callback does nothing if the gate is already deleted. When
    // called, it removes the binder for the length of the teardown.
    QPointer<AuthGate> gate = m_gate;
    return SignOutTargets{m_account->session(), m_tunnel->controller(), m_tunnel->servers(),
                          m_bridge, [gate] {
                              if (gate)
                                  gate->setSigningOut(true);
                          }};
}

QCoro::QmlTask KorvanApp::signOutAsync()
{
    // Wraps the coroutine for QML; any thrown exception is mapped through accountErrorCode.
    return QmlCall::wrap(runSignOut(false), &accountErrorCode);
}

QCoro::QmlTask KorvanApp::signOutAndResetLockAsync()
{
    return QmlCall::wrap(runSignOut(true), &accountErrorCode);
}

QCoro::QmlTask KorvanApp::deleteAccountAsync()
{
    return QmlCall::fromCode(runAccountDeletion());
}

LocationsBrowser *KorvanApp::newLocationsBrowser(QObject *view, Localization *localization)
{
    LocationsBrowser::Holders holders;
    holders.locations = m_account->locations();
    holders.profile = m_account->profile();
    holders.bridge = m_bridge;
    holders.switcher = m_locationSwitcher;
    holders.localization = localization;
    holders.pings = m_options.pings;
    auto *browser = new LocationsBrowser(holders, view);
    // CppOwnership keeps the QML engine from collecting the browser; it is deleted with its parent
    // view.
    QJSEngine::setObjectOwnership(browser, QJSEngine::CppOwnership);
    return browser;
}

QCoro::Task<void> KorvanApp::runSignOut(bool resetLock)
{
    // A second call while a sign-out or deletion runs returns at once and has no effect.
    if (m_signingOut)
        co_return;
    setSigningOut(true);
    QPointer<KorvanApp> self(this);
    LockReset lockReset;
    // Only the forgotten-PIN path supplies a lock reset; otherwise lockReset stays empty.
    if (resetLock) {
        QPointer<LockProvider> lock = m_lock;
        lockReset = [lock]() -> QCoro::Task<void> {
            return resetLockOf(lock);
        };
    }
    auto teardown = performSignOut(signOutTargets(), std::move(lockReset), m_options.signOut);
    co_await std::move(teardown);
    // The root may be destroyed during the awaited teardown; in that case no member is touched.
    if (!self)
        co_return;
    // The gate's flag goes down before the root's, so the binder can be rebuilt before screens see
    // signingOut end.
    if (m_gate)
        m_gate->setSigningOut(false);
    setSigningOut(false);
}

QCoro::Task<QString> KorvanApp::runAccountDeletion()
{
    // Reports busy instead of starting a second teardown.
    if (m_signingOut)
        co_return QStringLiteral("busy");
    setSigningOut(true);
    QPointer<KorvanApp> self(this);
    QString code;
    try {
        auto deletion = performAccountDeletion(signOutTargets(), m_options.signOut);
        co_await std::move(deletion);
    } catch (...) {
        // Any exception becomes a failure code. An empty code means the deletion succeeded.
        code = accountErrorCode(std::current_exception());
        qCInfo(lcApp).noquote() << QStringLiteral("[delete_account] refused: %1").arg(code);
    }
    if (!self)
        co_return code;
    if (m_gate)
        m_gate->setSigningOut(false);
    setSigningOut(false);
    if (!code.isEmpty())
        Q_EMIT accountDeletionFailed(code);
    co_return code;
}

void KorvanApp::acknowledgeSettingsRestored()
{
    // A second acknowledgement emits nothing.
    if (!m_settingsRestored)
        return;
    m_settingsRestored = false;
    Q_EMIT settingsRestoredChanged();
}

void KorvanApp::setSigningOut(bool on)
{
    // Emits only on a real change, so setting the same value again stays quiet.
    if (m_signingOut == on)
        return;
    m_signingOut = on;
    Q_EMIT signingOutChanged();
}
