// AccountSession: the API base URL, the start, sign-in by every method and the QML forms.
#include "accountsession.h"

#include "accountlog.h"
#include "buildsettings.h"
#include "deviceidservice.h"
#include "failurecodes.h"
#include "platform/clock.h"
#include "platform/detach.h"
#include "platform/preferences.h"
#include "platform/timelimit.h"
#include "tunnel/korvanbridge.h"

namespace {
const QString serverUrlKey = QStringLiteral("korvan.account.server_url");
} // namespace

AccountSession::AccountSession(QStringList serverFronts, Preferences *preferences,
                               SecureStorage *secure, DeviceIdService *deviceIds,
                               const Clock *clock, AccountSettings settings, QObject *parent)
    : QObject(parent), m_serverFronts(std::move(serverFronts)), m_preferences(preferences),
      m_deviceIds(deviceIds), m_clock(clock), m_settings(std::move(settings)),
      m_store(secure, preferences, SessionFileStore(m_settings.sessionFileDirectory), m_clock,
              m_settings.secureStorageLimit)
{}

AccountSession::~AccountSession()
{
    // Calls still open are cancelled: on the event loop's next pass they end with an error,
    // find the holder gone and stop.
    dropService();
}

void AccountSession::setBridge(KorvanBridge *bridge)
{
    m_bridge = bridge;
}

void AccountSession::setConnectionStateReader(std::function<QString()> reader)
{
    m_connectionStateReader = std::move(reader);
}

QDateTime AccountSession::now() const
{
    return m_clock->now();
}

QCoro::Task<CoreResult<QString>> AccountSession::connectionState() const
{
    if (m_connectionStateReader)
        co_return CoreResult<QString>::success(m_connectionStateReader());
    if (!m_bridge)
        co_return CoreResult<QString>::failed(CoreOutcome::NotLoaded,
                                              QStringLiteral("no tunnel core"));
    auto reading = m_bridge->getConnectionState();
    CoreResult<QString> state = co_await std::move(reading);
    co_return state;
}

bool AccountSession::hasServerUrl() const
{
    return m_serverUrl && !m_serverUrl->isEmpty();
}

QString AccountSession::webOrigin() const
{
    QString base = hasServerUrl() ? *m_serverUrl
                                  : m_settings.defaultApiBaseUrl.value_or(
                                        QString::fromUtf8(korvan::build::defaultApiBaseUrl));
    if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    return base;
}

void AccountSession::dropService()
{
    if (!m_service)
        return;
    m_service->cancel();
    m_service.reset();
}

void AccountSession::createService()
{
    dropService();
    if (!hasServerUrl())
        return;
    AccountServiceOptions options;
    options.headerLimit = m_settings.headerLimit;
    options.bodyLimits = m_settings.bodyLimits;
    options.clock = m_clock;
    options.network = m_settings.network;
    m_service = std::make_shared<AccountService>(*m_serverUrl, m_serverFronts, options);
}

void AccountSession::publishAccessToken()
{
    const QString token = m_tokens ? m_tokens->accessToken : QString();
    if (token == m_publishedToken)
        return;
    m_publishedToken = token;
    Q_EMIT accessTokenChanged();
}

void AccountSession::notify()
{
    // Once loaded, always loaded: the start is over and no late keyring is waited for.
    m_loaded = m_loaded || (m_startDone && !keyringWaiting());
    if (m_shown.loaded != m_loaded) {
        m_shown.loaded = m_loaded;
        Q_EMIT loadedChanged();
    }
    if (m_shown.signedIn != signedIn()) {
        m_shown.signedIn = signedIn();
        Q_EMIT signedInChanged();
    }
    if (m_shown.keyringWaiting != keyringWaiting()) {
        m_shown.keyringWaiting = keyringWaiting();
        Q_EMIT keyringWaitingChanged();
    }
    if (m_shown.busy != m_busy) {
        m_shown.busy = m_busy;
        Q_EMIT busyChanged();
    }
    if (m_shown.loginError != loginError()) {
        m_shown.loginError = loginError();
        Q_EMIT loginErrorChanged();
    }
    if (m_shown.serverUrl != m_serverUrl) {
        m_shown.serverUrl = m_serverUrl;
        Q_EMIT serverUrlChanged();
    }
}

void AccountSession::resolveServerUrl()
{
    // A build default always replaces the stored value.
    std::optional<QString> url = m_preferences->text(serverUrlKey);
    const QString fallback =
        m_settings.defaultApiBaseUrl.value_or(QString::fromUtf8(korvan::build::defaultApiBaseUrl))
            .trimmed();
    if (!fallback.isEmpty() && fallback != url.value_or(QString())) {
        url = fallback;
        m_preferences->setText(serverUrlKey, fallback);
    }
    m_serverUrl = url;
    createService();
}

QCoro::Task<void> AccountSession::readStoredSession()
{
    QPointer<AccountSession> self(this);
    const quint64 generation = m_generation;
    // Not bounded by the store: a keyring's password prompt waits on a person. The start
    // waits only the limit, then shows that it waits.
    SharedTask<std::optional<Session>> reading(m_store.readStoredSessionWaiting());
    auto waiting = TimeLimit::within(reading, m_settings.secureStorageLimit);
    std::optional<std::optional<Session>> stored = co_await std::move(waiting);
    if (!self)
        co_return;
    if (stored) {
        adoptStored(generation, std::move(*stored));
        co_return;
    }
    qCInfo(lcAccount).noquote()
        << QStringLiteral("[account] secure storage has not answered within %1; waiting for it")
               .arg(TimeLimit::text(m_settings.secureStorageLimit));
    m_storedReadLate = true;
    m_storedReadGeneration = generation;
    notify();
    detach(awaitLateStoredSession(reading, generation),
           QStringLiteral("[account] stored session read"));
}

QCoro::Task<void> AccountSession::awaitLateStoredSession(SharedTask<std::optional<Session>> reading,
                                                         quint64 generation)
{
    QPointer<AccountSession> self(this);
    std::optional<Session> stored = co_await reading;
    // The first answer decides; a retry's or the first read's later one is dropped.
    if (!self || !m_storedReadLate)
        co_return;
    const bool restores = stored && generation == m_generation;
    m_storedReadLate = false;
    adoptStored(generation, std::move(stored));
    notify();
    if (restores && m_hooks.restored)
        m_hooks.restored();
}

void AccountSession::startStoredRead(quint64 generation)
{
    SharedTask<std::optional<Session>> reading(m_store.readStoredSessionWaiting());
    detach(awaitLateStoredSession(reading, generation),
           QStringLiteral("[account] stored session read"));
}

void AccountSession::adoptStored(quint64 generation, std::optional<Session> stored)
{
    // A sign-in or sign-out meanwhile decided the session already.
    if (generation != m_generation)
        return;
    m_tokens = std::move(stored);
    ++m_generation;
    publishAccessToken();
}

void AccountSession::markLoaded()
{
    m_startDone = true;
    notify();
}

void AccountSession::continueWithoutStoredSession()
{
    if (!m_storedReadLate)
        return;
    m_wentOn = true;
    notify();
}

void AccountSession::retryStoredSession()
{
    // The running read may wait on a prompt that is gone; a new one asks again. Whichever
    // answers first decides.
    if (m_storedReadLate && !m_wentOn)
        startStoredRead(m_storedReadGeneration);
}

QCoro::Task<void> AccountSession::setServerUrl(QString url)
{
    const QString trimmed = url.trimmed();
    if (trimmed == serverUrl() && m_serverUrl.has_value())
        co_return;
    QPointer<AccountSession> self(this);
    co_await clearSessionLocal();
    if (!self)
        co_return;
    m_serverUrl = trimmed;
    createService();
    m_preferences->setText(serverUrlKey, trimmed);
    notify();
}

// --- sign-in ---

QCoro::Task<bool> AccountSession::signIn(QString operation, SessionCall call)
{
    QPointer<AccountSession> self(this);
    if (!m_service) {
        m_loginError = QStringLiteral("server_url_missing");
        notify();
        co_return false;
    }
    m_busy = true;
    m_loginError.reset();
    notify();

    std::optional<Session> session;
    std::exception_ptr failure;
    try {
        DeviceIdentity identity;
        if (m_deviceIds)
            identity = co_await m_deviceIds->get();
        if (!self)
            co_return false;
        if (!m_service)
            throw AuthException(QStringLiteral("server_url_missing"), 0);
        Session s = co_await call(*m_service, identity);
        session = std::move(s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const AuthException &error) {
            m_loginError = error.code();
        } catch (...) {
            m_loginError = classifyTransportError(failure, operation);
        }
        m_busy = false;
        notify();
        co_return false;
    }
    co_await installSession(*session);
    if (!self)
        co_return false;
    m_busy = false;
    notify();
    co_return true;
}

QCoro::Task<void> AccountSession::installSession(Session session)
{
    QPointer<AccountSession> self(this);
    m_tokens = session;
    ++m_generation;
    publishAccessToken();
    m_authRejectedSinceMs.reset();
    const bool stored = co_await m_store.tryStoreSession(session);
    Q_UNUSED(stored); // Without secure storage the session lives in memory only.
    if (!self || !m_hooks.installed)
        co_return;
    co_await m_hooks.installed();
}

QCoro::Task<bool> AccountSession::login(QString email, QString language, QString password)
{
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.login(id, email, language, password);
    };
    const bool ok = co_await signIn(QStringLiteral("login"), call);
    co_return ok;
}

QCoro::Task<bool> AccountSession::registerAccount(QString email, QString language, QString password,
                                                  QString referralCode)
{
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.registerAccount(id, email, language, password, referralCode);
    };
    const bool ok = co_await signIn(QStringLiteral("register"), call);
    co_return ok;
}

QCoro::Task<bool> AccountSession::oauthGoogleLogin(QString idToken, QString language,
                                                   QString referralCode)
{
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.oauthGoogle(id, idToken, language, referralCode);
    };
    const bool ok = co_await signIn(QStringLiteral("oauth_google"), call);
    co_return ok;
}

QCoro::Task<bool> AccountSession::loginWithHandoff(QString token)
{
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.exchangeHandoff(id, token);
    };
    const bool ok = co_await signIn(QStringLiteral("handoff"), call);
    co_return ok;
}

QCoro::Task<bool> AccountSession::passphraseLogin(QString accountNumber, QString language,
                                                  QString passphrase)
{
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.passphraseLogin(accountNumber, id, language, passphrase);
    };
    const bool ok = co_await signIn(QStringLiteral("passphrase_login"), call);
    co_return ok;
}

namespace {
// Keeps the signup record while the sign-in template only sees the session.
QCoro::Task<Session> signupKeeping(AccountService *service, DeviceIdentity identity,
                                   QString language, QString referralCode,
                                   std::shared_ptr<std::optional<PassphraseSignupResult>> out)
{
    PassphraseSignupResult r = co_await service->passphraseSignup(identity, language, referralCode);
    *out = r;
    co_return r.session;
}

// The QML form of a signup: the account's number and passphrase.
QCoro::Task<std::optional<QVariantMap>>
signupForQml(QCoro::Task<std::optional<PassphraseSignupResult>> signup)
{
    const auto result = co_await std::move(signup);
    if (!result)
        co_return std::nullopt;
    co_return QVariantMap{{QStringLiteral("accountNumber"), result->accountNumber},
                          {QStringLiteral("passphrase"), result->passphrase}};
}
} // namespace

QCoro::Task<std::optional<PassphraseSignupResult>>
AccountSession::passphraseSignup(QString language, QString referralCode)
{
    auto result = std::make_shared<std::optional<PassphraseSignupResult>>();
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return signupKeeping(&s, id, language, referralCode, result);
    };
    const bool ok = co_await signIn(QStringLiteral("passphrase_signup"), call);
    if (!ok)
        co_return std::nullopt;
    co_return *result;
}

QCoro::Task<bool> AccountSession::adoptSession(Session session)
{
    QPointer<AccountSession> self(this);
    co_await installSession(session);
    if (!self)
        co_return false;
    notify();
    co_return true;
}

void AccountSession::clearLoginError()
{
    if (!m_loginError)
        return;
    m_loginError.reset();
    notify();
}

// --- QML forms ---

QCoro::QmlTask AccountSession::setServerUrlAsync(const QString &url)
{
    return accountQmlCall(setServerUrl(url));
}

QCoro::QmlTask AccountSession::loginAsync(const QString &email, const QString &language,
                                          const QString &password)
{
    return accountQmlCall(login(email, language, password));
}

QCoro::QmlTask AccountSession::registerAccountAsync(const QString &email, const QString &language,
                                                    const QString &password,
                                                    const QString &referralCode)
{
    return accountQmlCall(registerAccount(email, language, password, referralCode));
}

QCoro::QmlTask AccountSession::oauthGoogleLoginAsync(const QString &idToken,
                                                     const QString &language,
                                                     const QString &referralCode)
{
    return accountQmlCall(oauthGoogleLogin(idToken, language, referralCode));
}

QCoro::QmlTask AccountSession::loginWithHandoffAsync(const QString &token)
{
    return accountQmlCall(loginWithHandoff(token));
}

QCoro::QmlTask AccountSession::passphraseLoginAsync(const QString &accountNumber,
                                                    const QString &language,
                                                    const QString &passphrase)
{
    return accountQmlCall(passphraseLogin(accountNumber, language, passphrase));
}

QCoro::QmlTask AccountSession::passphraseSignupAsync(const QString &language,
                                                     const QString &referralCode)
{
    return accountQmlCall(signupForQml(passphraseSignup(language, referralCode)));
}

QCoro::QmlTask AccountSession::adoptSessionAsync(const QString &accessToken,
                                                 const QString &refreshToken,
                                                 const QDateTime &expiresAt)
{
    return accountQmlCall(adoptSession(Session{accessToken, refreshToken, expiresAt}));
}

QCoro::QmlTask AccountSession::logoutAsync()
{
    return accountQmlCall(logout());
}
