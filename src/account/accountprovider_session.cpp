// AccountProvider: the session's refresh, rejection confirmation, local wipe and logout.
#include "accountprovider.h"

#include "platform/clock.h"
#include "platform/preferences.h"

#include <QCoroTimer>
#include <QDebug>

namespace {
const char *const wipedPreferenceKeys[] = {
    "korvan.account.access_token",       "korvan.account.refresh_token",
    "korvan.account.access_expires_at",  "korvan.account.me_cache",
    "korvan.account.config_cache",       "korvan.account.config_etag",
    "korvan.account.location_selection",
};
} // namespace

// Concurrent callers share one refresh: while m_refreshInFlight is set, each new caller awaits
// that same shared task and gets its Session or its exception, so the refresh token is not sent
// twice at once.
QCoro::Task<Session> AccountProvider::refreshSession()
{
    if (m_refreshInFlight) {
        const SharedTask<Session> pending = *m_refreshInFlight;
        Session s = co_await pending.wait();
        co_return s;
    }
    // Without a session there is no refresh token, and without a service there is nothing to send
    // it with; both surface as a 401 "not_logged_in" AuthException.
    if (!m_session || !m_service)
        throw AuthException(QStringLiteral("not_logged_in"), 401);
    // The sequence number lets refreshAndInstall clear the marker only when the marker still
    // belongs to it. Example: refresh 3 is still running when clearSessionLocal drops the marker
    // and refresh 4 starts; when 3 ends, 3 differs from m_refreshInFlightSeq 4, so 4's marker
    // stays.
    const quint64 seq = ++m_refreshSeq;
    m_refreshInFlightSeq = seq;
    // The task captures the generation and refresh token as they are now, so a later logout or new
    // sign-in can be told apart when the task ends.
    const SharedTask<Session> pending(
        refreshAndInstall(m_sessionGeneration, seq, m_session->refreshToken));
    // A refresh that failed before its first wait is already over: keep no marker for it.
    if (!pending.isFinished())
        m_refreshInFlight = pending;
    Session s = co_await pending.wait();
    co_return s;
}

QCoro::Task<Session> AccountProvider::refreshAndInstall(quint64 generation, quint64 seq,
                                                        QString refreshToken)
{
    QPointer<AccountProvider> self(this);
    std::optional<Session> fresh;
    // The failure is held, not thrown at once, so the marker is cleared on failure too; otherwise
    // later callers would keep joining this finished task and get its exception.
    std::exception_ptr failure;
    try {
        Session s = co_await refreshWithRecovery(refreshToken);
        fresh = std::move(s);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && m_refreshInFlight && m_refreshInFlightSeq == seq)
        m_refreshInFlight.reset();
    if (failure)
        std::rethrow_exception(failure);
    // Only the session this refresh started from may be replaced: after a logout or a new
    // sign-in the result is dropped, never written back.
    if (self && m_session && m_sessionGeneration == generation) {
        // Memory and the published token are updated before the store write is awaited, so readers
        // see the new token without waiting on storage. The fresh session is returned even when it
        // was not installed.
        m_session = *fresh;
        publishAccessToken();
        // A failed write is ignored: the fresh session then lives only in memory.
        const bool stored = co_await m_store.tryStoreSession(*fresh);
        Q_UNUSED(stored);
        // The write suspended, so the generation is checked again; otherwise a logout or sign-in
        // during the write would leave storage holding this refresh's session.
        if (self && m_sessionGeneration != generation) {
            // The session changed while the write ran: put storage back in line with it.
            if (m_session) {
                const bool again = co_await m_store.tryStoreSession(*m_session);
                Q_UNUSED(again);
            } else {
                co_await m_store.clearStored();
            }
        }
    }
    co_return *fresh;
}

// Only an AuthException takes the recovery path; network and other errors propagate from the first
// call unchanged.
QCoro::Task<Session> AccountProvider::refreshWithRecovery(QString refreshToken)
{
    QPointer<AccountProvider> self(this);
    if (!m_service)
        throw AuthException(QStringLiteral("not_logged_in"), 401);
    std::optional<Session> result;
    std::exception_ptr rejection;
    try {
        Session s = co_await m_service->refresh(refreshToken);
        result = std::move(s);
    } catch (const AuthException &) {
        rejection = std::current_exception();
    }
    if (result)
        co_return *result;
    if (!self)
        std::rethrow_exception(rejection);
    // Another instance or an earlier run may have stored a newer refresh token.
    const std::optional<Session> stored = co_await m_store.readStoredSession();
    // The original rejection is rethrown when the provider is gone, nothing is stored, the stored
    // token is the one just rejected, or the service has been removed. A failure of the single
    // retry propagates as the retry's own error.
    if (!self || !stored || stored->refreshToken == refreshToken || !m_service)
        std::rethrow_exception(rejection);
    const QString other = stored->refreshToken;
    Session s = co_await m_service->refresh(other);
    co_return s;
}

bool AccountProvider::authRejectionIsGenuineForState(const QString &state)
{
    // Only the exact state "reconnecting" makes a rejection non-genuine; any other string,
    // including an empty one, counts as genuine.
    return state != QLatin1String("reconnecting");
}

QCoro::Task<bool> AccountProvider::authRejectionShouldLogout()
{
    bool genuine = true;
    try {
        genuine = authRejectionIsGenuineForState(connectionState());
    } catch (...) {
        genuine = true; // A failing query counts as genuine.
    }
    if (!genuine)
        co_return false;
    // The first genuine rejection starts a window, and logout is confirmed only by one arriving at
    // least rejectionWindow later. Example with a 60000 ms window: a rejection at 1000 records
    // 1000 and returns false, one at 30000 returns false and keeps 1000, and one at 61000 gives
    // 60000 >= 60000, so the mark is reset and the call returns true.
    const qint64 nowMonotonic = nowMs();
    if (m_authRejectedSinceMs &&
        nowMonotonic - *m_authRejectedSinceMs >= m_settings.rejectionWindow.count()) {
        m_authRejectedSinceMs.reset();
        qDebug().noquote() << QStringLiteral(
            "[account] auth rejection re-confirmed on a later cycle — logging out");
        co_return true;
    }
    // Only the first rejection sets the mark, so repeated rejections do not push the window
    // forward.
    if (!m_authRejectedSinceMs)
        m_authRejectedSinceMs = nowMonotonic;
    qDebug().noquote() << QStringLiteral(
        "[account] auth rejection absorbed, awaiting re-confirmation before logout (korvan-ml99)");
    co_return false;
}

// Maps a failure to a code: ApiException and FormatError give "server_error", HttpClientError
// gives "network_error", and everything else, AuthException included, gives "unexpected_error".
// The detail text only goes to the log.
QString AccountProvider::classifyTransportError(std::exception_ptr error, const QString &operation)
{
    QString text;
    QString code;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        text = e.toString();
        code = QStringLiteral("server_error");
    } catch (const HttpClientError &e) {
        text = e.message();
        code = QStringLiteral("network_error");
    } catch (const FormatError &e) {
        text = QString::fromUtf8(e.what());
        code = QStringLiteral("server_error");
    } catch (const AuthException &e) {
        text = e.toString();
        code = QStringLiteral("unexpected_error");
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
        code = QStringLiteral("unexpected_error");
    } catch (...) {
        text = QStringLiteral("unknown failure");
        code = QStringLiteral("unexpected_error");
    }
    qDebug().noquote() << QStringLiteral("[account] %1 failed: %2").arg(operation, text);
    return code;
}

QCoro::Task<void> AccountProvider::clearSessionLocal()
{
    QPointer<AccountProvider> self(this);
    stopConfigStream();
    m_session.reset();
    // Bumping the generation makes any refresh still running drop its result instead of writing it
    // back. Clearing the marker makes the next refreshSession start a fresh refresh rather than
    // join one from the old session.
    ++m_sessionGeneration;
    m_refreshInFlight.reset();
    m_authRejectedSinceMs.reset();
    m_me.reset();
    m_config.reset();
    m_configEtag.reset();
    m_configLoaded = false;
    // The empty token is published before the store clear is awaited, so listeners lose it at
    // once.
    publishAccessToken();
    co_await m_store.clearStored();
    // If the provider is destroyed during the clear, preferences and the location selection are
    // left untouched.
    if (!self)
        co_return;
    for (const char *key : wipedPreferenceKeys)
        m_preferences->remove(QString::fromLatin1(key));
    m_selection = LocationSelection();
    ++m_selectionGeneration;
    Q_EMIT localStateCleared();
    m_locations.reset();
    m_locationsInFlight.reset();
    ++m_locationsGeneration;
}

namespace {
// Tells the server in the background; the service is its own, bounded to the logout limit.
QCoro::Task<void> tellServerLoggedOut(std::shared_ptr<AccountService> service, QString refreshToken)
{
    // The task holds its own shared pointer to the service, so the service lives until the server
    // call ends, even though logout keeps no copy.
    co_await service->logout(refreshToken);
}
} // namespace

QCoro::Task<void> AccountProvider::logout()
{
    QPointer<AccountProvider> self(this);
    // The base URL and refresh token are read before clearSessionLocal runs, because that call
    // resets m_session.
    const bool hadService = m_service != nullptr;
    const QString baseUrl = hadService ? m_service->baseUrl() : QString();
    const std::optional<QString> refreshToken =
        m_session ? std::optional<QString>(m_session->refreshToken) : std::nullopt;
    co_await clearSessionLocal();
    if (!self)
        co_return;
    notify();
    if (hadService && refreshToken) {
        AccountServiceOptions options;
        // The server is told through a new service whose header limit is the smaller of the two
        // limits. Example: logoutLimit 5 s and headerLimit 15 s give 5 s.
        options.headerLimit = std::min(m_settings.logoutLimit, m_settings.headerLimit);
        options.clock = m_clock;
        auto service = std::make_shared<AccountService>(baseUrl, m_serverFronts, options);
        // The task is not awaited, so logout does not wait for the server's answer.
        tellServerLoggedOut(service, *refreshToken);
    }
}
