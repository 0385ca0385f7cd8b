/*
 * Implements the account holder: resolves the API base URL and builds the service for it, restores
 * the stored session and caches at load, signs in through several credential kinds, and exposes
 * each coroutine to QML through a thin Async wrapper. Every sign-in path builds a SessionCall and
 * hands it to signIn, which fetches the device identity, runs the call, maps failures to
 * loginError and on success lets installSession store the session, reset the configuration cache
 * and pull the record and configuration. m_sessionGeneration is bumped whenever the session is
 * replaced, so late results of older sessions are dropped; QPointer checks after each await stop
 * work once the holder is destroyed.
 */
#include "accountprovider.h"

#include "buildsettings.h"
#include "deviceidservice.h"
#include "failoverhttpclient.h"
#include "platform/clock.h"
#include "platform/datasealer.h"
#include "platform/preferences.h"
#include "tunnel/korvanbridge.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QJsonDocument>
#include <QQmlEngine>

namespace {
const QString serverUrlKey = QStringLiteral("korvan.account.server_url");
} // namespace

AccountProvider::AccountProvider(QStringList serverFronts, Preferences *preferences,
                                 SecureStorage *secure, DeviceIdService *deviceIds,
                                 DataSealer *sealer, AccountProviderSettings settings,
                                 QObject *parent)
    : QObject(parent), m_serverFronts(std::move(serverFronts)), m_preferences(preferences),
      m_secure(secure), m_deviceIds(deviceIds), m_sealer(sealer), m_settings(std::move(settings)),
      m_clock(m_settings.clock ? m_settings.clock : Clock::system()),
      m_store(secure, preferences, SessionFileStore(m_settings.sessionFileDirectory), m_clock,
              m_settings.secureStorageLimit)
{
    // Backoff starts at the configured minimum rather than the field's fixed initial value; the
    // single-shot timer fires once per scheduled reconnect.
    m_streamBackoffMs = m_settings.streamBackoffMin.count();
    m_streamRetry.setSingleShot(true);
    connect(&m_streamRetry, &QTimer::timeout, this, [this] { openConfigStream(); });
}

AccountProvider::~AccountProvider()
{
    // Calls still open are cancelled: on the event loop's next pass they end with an error,
    // find the holder gone and stop.
    dropStream();
    dropService();
}

void AccountProvider::setBridge(KorvanBridge *bridge)
{
    m_bridge = bridge;
}

void AccountProvider::setConnectionStateReader(std::function<QString()> reader)
{
    m_connectionStateReader = std::move(reader);
}

void AccountProvider::setPolicyOverlaySink(std::function<void(bool, const QString &)> sink)
{
    m_overlaySink = std::move(sink);
}

QDateTime AccountProvider::now() const
{
    return m_clock->now();
}

// Monotonic milliseconds from the injected clock, unaffected by wall-clock changes, for measuring
// intervals.
qint64 AccountProvider::nowMs() const
{
    return m_clock->monotonicMs();
}

// A test reader wins over the bridge; with neither it throws, so callers must expect an exception.
QString AccountProvider::connectionState() const
{
    if (m_connectionStateReader)
        return m_connectionStateReader();
    if (m_bridge)
        return m_bridge->getConnectionState();
    throw std::runtime_error("no tunnel core");
}

// The overlay is serialized once; a sink takes it in place of the bridge, a bridge refusal is only
// logged, and with neither the overlay goes nowhere.
void AccountProvider::pushPolicyOverlay(bool disabled, const QJsonArray &overlay)
{
    const QString text = QString::fromUtf8(QJsonDocument(overlay).toJson(QJsonDocument::Compact));
    if (m_overlaySink) {
        m_overlaySink(disabled, text);
        return;
    }
    if (m_bridge) {
        const auto failure = m_bridge->setUserPolicyOverlay(disabled, text);
        if (failure)
            qDebug().noquote()
                << QStringLiteral("[account] policy overlay refused: %1").arg(*failure);
    }
}

bool AccountProvider::hasServerUrl() const
{
    // A stored but empty URL counts as no URL.
    return m_serverUrl && !m_serverUrl->isEmpty();
}

// The web origin is the base URL minus a trailing "/api": a base ending in x/api gives x, while
// one ending in "/api/" is left unchanged because it does not end with "/api".
QString AccountProvider::webOrigin() const
{
    QString base = hasServerUrl() ? *m_serverUrl
                                  : m_settings.defaultApiBaseUrl.value_or(
                                        QString::fromUtf8(korvan::build::defaultApiBaseUrl));
    if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    return base;
}

void AccountProvider::dropService()
{
    if (!m_service)
        return;
    m_service->cancel();
    m_service.reset();
}

// The old service always goes first, so without a URL m_service stays null, which signIn and the
// QR calls report as server_url_missing.
void AccountProvider::createService()
{
    dropService();
    if (!hasServerUrl())
        return;
    AccountServiceOptions options;
    options.headerLimit = m_settings.headerLimit;
    options.clock = m_clock;
    options.network = m_settings.network;
    m_service = std::make_shared<AccountService>(*m_serverUrl, m_serverFronts, options);
}

// Emits only on a real change, so reinstalling the same token stays silent; signed out yields an
// empty token.
void AccountProvider::publishAccessToken()
{
    const QString token = m_session ? m_session->accessToken : QString();
    if (token == m_tunnelToken)
        return;
    m_tunnelToken = token;
    Q_EMIT tunnelTokenChanged(token);
}

QVariantMap AccountProvider::meMap() const
{
    return m_me ? m_me->toVariantMap() : QVariantMap();
}

// Built fresh on each read; no cached list and an empty list both give an empty result, told apart
// only through hasLocations.
QVariantList AccountProvider::locationsList() const
{
    QVariantList list;
    if (m_locations)
        for (const LocationCountry &c : *m_locations)
            list.append(c.toVariantMap());
    return list;
}

QCoro::Task<void> AccountProvider::load()
{
    QPointer<AccountProvider> self(this);
    // Base URL: a build default always replaces the stored value.
    std::optional<QString> url = m_preferences->text(serverUrlKey);
    const QString fallback =
        m_settings.defaultApiBaseUrl.value_or(QString::fromUtf8(korvan::build::defaultApiBaseUrl))
            .trimmed();
    // An empty default keeps the stored URL; a non-empty one is written back only when it differs,
    // so preferences match the URL in use.
    if (!fallback.isEmpty() && fallback != url.value_or(QString())) {
        url = fallback;
        m_preferences->setText(serverUrlKey, fallback);
    }
    m_serverUrl = url;
    createService();

    // Both wait on secure storage: asked together, so a hung store costs one limit.
    QDeadlineTimer deadline(m_settings.secureStorageLimit);
    std::optional<SharedTask<bool>> keying;
    // The key request starts before the session read is awaited, so both waits run at once.
    if (m_sealer)
        keying.emplace(m_sealer->ensureKey());
    const quint64 generation = m_sessionGeneration;
    // The generation is taken before the await so a sign-in or sign-out finishing meanwhile can be
    // detected.
    std::optional<Session> stored = co_await m_store.readStoredSession();
    if (!self)
        co_return;
    // A sign-in or sign-out meanwhile decided the session already.
    if (generation == m_sessionGeneration) {
        m_session = stored;
        // Bumping the generation marks the restored session as new, so work started against the
        // earlier state discards its results.
        ++m_sessionGeneration;
        publishAccessToken();
    }
    if (keying) {
        // The key wait gets only what the session read left of the shared deadline, floored at
        // zero. Example: limit 5000 ms and a read of 3000 ms leave 2000 ms; a read of 6000 ms
        // leaves 0.
        const auto left = std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
        const std::optional<bool> keyed = co_await keying->waitFor(left);
        Q_UNUSED(keyed); // Without a key the sealed cache reads as absent.
        if (!self)
            co_return;
    }
    // Runs after the key wait so sealed caches can be opened when the key became available in
    // time.
    readCaches();

    // loaded turns true only once the session and caches are in place, so bindings on loaded see
    // them together.
    m_loaded = true;
    notify();

    // The record is requested only with a restored session and a service.
    if (m_session && m_service)
        pullMe();
    if (m_service) {
        // Failures are ignored: the locations view asks again.
        [](QPointer<AccountProvider> p) -> QCoro::Task<void> {
            try {
                const QList<LocationCountry> list = co_await p->ensureLocations(false);
                Q_UNUSED(list);
            } catch (...) {
            }
        }(self);
    }
}

QCoro::Task<void> AccountProvider::setServerUrl(QString url)
{
    const QString trimmed = url.trimmed();
    // Skips only when the trimmed URL matches and one was set before. Example: no stored URL and
    // "" passed: "" equals serverUrl() but has_value is false, so the empty URL is still stored.
    // Otherwise local state is wiped before the new service is built and the URL saved.
    if (trimmed == serverUrl() && m_serverUrl.has_value())
        co_return;
    QPointer<AccountProvider> self(this);
    co_await clearSessionLocal();
    if (!self)
        co_return;
    m_serverUrl = trimmed;
    createService();
    m_preferences->setText(serverUrlKey, trimmed);
    notify();
}

QCoro::QmlTask AccountProvider::setServerUrlAsync(const QString &url)
{
    return setServerUrl(url);
}

// --- sign-in ---

QCoro::Task<bool> AccountProvider::signIn(QString operation, SessionCall call)
{
    QPointer<AccountProvider> self(this);
    // A missing service is reported through loginError and a false result, keeping the bool
    // contract instead of throwing.
    if (!m_service) {
        m_loginError = QStringLiteral("server_url_missing");
        notify();
        co_return false;
    }
    // busy is set and the old error cleared before any await, so the UI shows progress at once.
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
        // The service may have been dropped by setServerUrl during the identity await; throwing
        // AuthException routes it to loginError as server_url_missing.
        if (!m_service)
            throw AuthException(QStringLiteral("server_url_missing"), 0);
        Session s = co_await call(*m_service, identity);
        session = std::move(s);
    } catch (...) {
        failure = std::current_exception();
    }
    // The holder may be gone after either await; the captured failure is classified only once it
    // is known to exist.
    if (!self)
        co_return false;
    if (failure) {
        try {
            // Rethrowing sorts the failure: an AuthException keeps its own code, anything else
            // becomes a transport classification tagged with the operation name.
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
    // busy stays true until the session is installed along with the record and configuration
    // pulls.
    co_await installSession(*session);
    if (!self)
        co_return false;
    m_busy = false;
    notify();
    co_return true;
}

QCoro::Task<void> AccountProvider::installSession(Session session)
{
    QPointer<AccountProvider> self(this);
    // The session and tunnel token change before any await, so signedIn holds at once; clearing
    // the rejection timestamp starts the new session with no rejection on record.
    m_session = session;
    ++m_sessionGeneration;
    publishAccessToken();
    m_authRejectedSinceMs.reset();
    const bool stored = co_await m_store.tryStoreSession(session);
    Q_UNUSED(stored); // Without secure storage the session lives in memory only.
    if (!self)
        co_return;
    // The configuration cache is reset before the record and configuration are pulled for the new
    // session, in that order, each after checking the holder still exists.
    co_await resetConfigCache();
    if (!self)
        co_return;
    co_await pullMe();
    if (!self)
        co_return;
    co_await refreshConfig();
}

QCoro::Task<bool> AccountProvider::login(QString email, QString language, QString password)
{
    const QString operation = QStringLiteral("login");
    // Credentials are captured by value so the call stays valid while signIn awaits the device
    // identity.
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.login(id, email, language, password);
    };
    const bool ok = co_await signIn(operation, call);
    co_return ok;
}

QCoro::Task<bool> AccountProvider::registerAccount(QString email, QString language,
                                                   QString password, QString referralCode)
{
    const QString operation = QStringLiteral("register");
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.registerAccount(id, email, language, password, referralCode);
    };
    const bool ok = co_await signIn(operation, call);
    co_return ok;
}

QCoro::Task<bool> AccountProvider::oauthGoogleLogin(QString idToken, QString language,
                                                    QString referralCode)
{
    const QString operation = QStringLiteral("oauth_google");
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.oauthGoogle(id, idToken, language, referralCode);
    };
    const bool ok = co_await signIn(operation, call);
    co_return ok;
}

QCoro::Task<bool> AccountProvider::loginWithHandoff(QString token)
{
    const QString operation = QStringLiteral("handoff");
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.exchangeHandoff(id, token);
    };
    const bool ok = co_await signIn(operation, call);
    co_return ok;
}

QCoro::Task<bool> AccountProvider::passphraseLogin(QString accountNumber, QString language,
                                                   QString passphrase)
{
    const QString operation = QStringLiteral("passphrase_login");
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return s.passphraseLogin(accountNumber, id, language, passphrase);
    };
    const bool ok = co_await signIn(operation, call);
    co_return ok;
}

namespace {
// Keeps the signup record while the sign-in template only sees the session.
QCoro::Task<Session> signupKeeping(AccountService *service, DeviceIdentity identity,
                                   QString language, QString referralCode,
                                   std::shared_ptr<std::optional<PassphraseSignupResult>> out)
{
    // The full signup result goes into the shared slot before only the session returns to signIn,
    // which sees nothing else.
    PassphraseSignupResult r = co_await service->passphraseSignup(identity, language, referralCode);
    *out = r;
    co_return r.session;
}
} // namespace

QCoro::Task<std::optional<PassphraseSignupResult>>
AccountProvider::passphraseSignup(QString language, QString referralCode)
{
    // Shared so the copy inside signIn's call and this coroutine use the same slot; it stays empty
    // if signIn fails before the call completes.
    auto result = std::make_shared<std::optional<PassphraseSignupResult>>();
    const QString operation = QStringLiteral("passphrase_signup");
    const SessionCall call = [=](AccountService &s, DeviceIdentity id) {
        return signupKeeping(&s, id, language, referralCode, result);
    };
    const bool ok = co_await signIn(operation, call);
    if (!ok)
        co_return std::nullopt;
    co_return *result;
}

QCoro::Task<bool> AccountProvider::adoptSession(Session session)
{
    QPointer<AccountProvider> self(this);
    // installSession emits no changed of its own, so this notifies; the result is true whenever
    // the holder survives.
    co_await installSession(session);
    if (!self)
        co_return false;
    notify();
    co_return true;
}

void AccountProvider::clearLoginError()
{
    // Notifies only when there was an error to clear.
    if (!m_loginError)
        return;
    m_loginError.reset();
    notify();
}

QCoro::Task<QrLoginStart> AccountProvider::qrStart()
{
    if (!m_service)
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QPointer<AccountProvider> self(this);
    DeviceIdentity identity;
    if (m_deviceIds)
        identity = co_await m_deviceIds->get();
    // The service is checked again after the identity await, since it may have been dropped
    // meanwhile.
    if (!self || !m_service)
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QrLoginStart start = co_await m_service->qrStart(identity);
    co_return start;
}

QCoro::Task<QrLoginPoll> AccountProvider::qrPoll(QString nonce)
{
    if (!m_service)
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QrLoginPoll poll = co_await m_service->qrPoll(nonce);
    co_return poll;
}

// --- QML forms ---

QCoro::QmlTask AccountProvider::loginAsync(const QString &email, const QString &language,
                                           const QString &password)
{
    return login(email, language, password);
}

QCoro::QmlTask AccountProvider::registerAccountAsync(const QString &email, const QString &language,
                                                     const QString &password,
                                                     const QString &referralCode)
{
    return registerAccount(email, language, password, referralCode);
}

QCoro::QmlTask AccountProvider::oauthGoogleLoginAsync(const QString &idToken,
                                                      const QString &language,
                                                      const QString &referralCode)
{
    return oauthGoogleLogin(idToken, language, referralCode);
}

QCoro::QmlTask AccountProvider::loginWithHandoffAsync(const QString &token)
{
    return loginWithHandoff(token);
}

QCoro::QmlTask AccountProvider::passphraseLoginAsync(const QString &accountNumber,
                                                     const QString &language,
                                                     const QString &passphrase)
{
    return passphraseLogin(accountNumber, language, passphrase);
}

QCoro::QmlTask AccountProvider::passphraseSignupAsync(const QString &language,
                                                      const QString &referralCode)
{
    // The holder travels as a QPointer and the strings by value so the coroutine frame owns them
    // after this returns; a destroyed holder or failed signup resolves to an empty map.
    return [](QPointer<AccountProvider> self, QString lang, QString code) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariantMap();
        const auto result = co_await self->passphraseSignup(lang, code);
        if (!result)
            co_return QVariantMap();
        co_return QVariantMap{{QStringLiteral("accountNumber"), result->accountNumber},
                              {QStringLiteral("passphrase"), result->passphrase}};
    }(this, language, referralCode);
}

QCoro::QmlTask AccountProvider::adoptSessionAsync(const QString &accessToken,
                                                  const QString &refreshToken,
                                                  const QDateTime &expiresAt)
{
    return adoptSession(Session{accessToken, refreshToken, expiresAt});
}

QCoro::QmlTask AccountProvider::logoutAsync()
{
    return logout();
}

QCoro::QmlTask AccountProvider::refreshMeAsync()
{
    return refreshMe();
}

QCoro::QmlTask AccountProvider::refreshConfigAsync()
{
    return refreshConfig();
}

QCoro::QmlTask AccountProvider::ensureLocationsAsync(bool force)
{
    // Any failure from ensureLocations resolves to an empty list rather than rejecting the QML
    // task.
    return [](QPointer<AccountProvider> self, bool f) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariantList();
        try {
            const QList<LocationCountry> list = co_await self->ensureLocations(f);
            QVariantList out;
            for (const LocationCountry &c : list)
                out.append(c.toVariantMap());
            co_return out;
        } catch (...) {
        }
        co_return QVariantList();
    }(this, force);
}

QString AccountProvider::errorCode(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthException &e) {
        return e.code();
    } catch (const ApiException &e) {
        // An ApiException whose message starts with "HTTP " becomes http_ plus its status, so
        // status 503 gives http_503; other messages pass through unchanged.
        return e.message().startsWith(QLatin1String("HTTP "))
                   ? QStringLiteral("http_%1").arg(e.statusCode())
                   : e.message();
    } catch (const std::logic_error &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Anything not matched above is classified under the operation name account_call.
        return classifyTransportError(error, QStringLiteral("account_call"));
    }
}

void AccountProvider::setInstance(AccountProvider *instance)
{
    s_instance = instance;
}

AccountProvider *AccountProvider::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the registered instance; with none
    // registered the engine gets null.
    if (s_instance)
        QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}
