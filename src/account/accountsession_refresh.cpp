// AccountSession: the token refresh, the rejection confirmation, the local wipe, logout and
// account deletion.
#include "accountsession.h"

#include "account/accountlog.h"
#include "platform/clock.h"
#include "platform/detach.h"
#include "platform/failuretext.h"
#include "platform/preferences.h"
#include "tunnel/coreresult.h"

#include <QDebug>

namespace {
// Clear copies an older store kept beside secure storage.
const char *const wipedPreferenceKeys[] = {
    "korvan.account.access_token",
    "korvan.account.refresh_token",
    "korvan.account.access_expires_at",
};
} // namespace

QCoro::Task<Session> AccountSession::refreshSession()
{
    if (const auto pending = m_refreshing.running()) {
        Session s = co_await *pending;
        co_return s;
    }
    if (!m_tokens || !m_service)
        throw AuthException(QStringLiteral("not_logged_in"), 401);
    const quint64 seq = ++m_refreshSeq;
    m_refreshInFlightSeq = seq;
    const SharedTask<Session> pending = m_refreshing.join(
        [&] { return refreshAndInstall(m_generation, seq, m_tokens->refreshToken); });
    Session s = co_await pending;
    co_return s;
}

QCoro::Task<Session> AccountSession::refreshAndInstall(quint64 generation, quint64 seq,
                                                       QString refreshToken)
{
    QPointer<AccountSession> self(this);
    std::optional<Session> fresh;
    std::exception_ptr failure;
    try {
        Session s = co_await refreshWithRecovery(refreshToken);
        fresh = std::move(s);
    } catch (...) {
        failure = std::current_exception();
    }
    // Over for new callers once its answer is in, while the tokens are still being stored.
    if (self && m_refreshInFlightSeq == seq)
        m_refreshing.forget();
    if (failure)
        std::rethrow_exception(failure);
    // Only the session this refresh started from may be replaced: after a logout or a new
    // sign-in the result is dropped, never written back.
    if (self && m_tokens && m_generation == generation) {
        m_tokens = *fresh;
        publishAccessToken();
        const bool stored = co_await m_store.tryStoreSession(*fresh);
        Q_UNUSED(stored);
        if (self && m_generation != generation) {
            // The session changed while the write ran: put storage back in line with it.
            if (m_tokens) {
                const bool again = co_await m_store.tryStoreSession(*m_tokens);
                Q_UNUSED(again);
            } else {
                co_await m_store.clearStored();
            }
        }
    }
    co_return *fresh;
}

QCoro::Task<Session> AccountSession::refreshWithRecovery(QString refreshToken)
{
    QPointer<AccountSession> self(this);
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
    if (!self || !stored || stored->refreshToken == refreshToken || !m_service)
        std::rethrow_exception(rejection);
    const QString other = stored->refreshToken;
    Session s = co_await m_service->refresh(other);
    co_return s;
}

bool AccountSession::authRejectionIsGenuineForState(const QString &state)
{
    return state != QLatin1String("reconnecting");
}

QCoro::Task<bool> AccountSession::authRejectionShouldLogout()
{
    auto reading = connectionState();
    const CoreResult<QString> state = co_await std::move(reading);
    if (!state.ok())
        qCDebug(lcAccount).noquote() << "connection state unreadable:" << state.error;
    // A failing query counts as genuine.
    const bool genuine = !state.ok() || authRejectionIsGenuineForState(*state.value);
    if (!genuine)
        co_return false;
    const qint64 nowMonotonic = m_clock->monotonicMs();
    if (m_authRejectedSinceMs &&
        nowMonotonic - *m_authRejectedSinceMs >= m_settings.rejectionWindow.count()) {
        m_authRejectedSinceMs.reset();
        qCDebug(lcAccount).noquote() << QStringLiteral(
            "[account] auth rejection re-confirmed on a later cycle — logging out");
        co_return true;
    }
    if (!m_authRejectedSinceMs)
        m_authRejectedSinceMs = nowMonotonic;
    qCDebug(lcAccount).noquote() << QStringLiteral(
        "[account] auth rejection absorbed, awaiting re-confirmation before logout (korvan-ml99)");
    co_return false;
}

QCoro::Task<void> AccountSession::handleAuthRejection()
{
    QPointer<AccountSession> self(this);
    const quint64 generation = m_generation;
    const bool logout = co_await authRejectionShouldLogout();
    if (!self || !logout || generation != m_generation || !m_tokens)
        co_return;
    co_await clearSessionLocal();
    if (self)
        notify();
}

QCoro::Task<void> AccountSession::clearSessionLocal()
{
    QPointer<AccountSession> self(this);
    if (m_hooks.ending)
        m_hooks.ending();
    m_tokens.reset();
    ++m_generation;
    m_refreshing.forget();
    m_authRejectedSinceMs.reset();
    publishAccessToken();
    co_await m_store.clearStored();
    if (!self)
        co_return;
    for (const char *key : wipedPreferenceKeys)
        m_preferences->remove(QString::fromLatin1(key));
    if (m_hooks.wiped)
        m_hooks.wiped();
    Q_EMIT localStateCleared();
}

namespace {
// Tells the server in the background; the service is its own, bounded to the logout limit.
QCoro::Task<void> tellServerLoggedOut(std::shared_ptr<AccountService> service, QString refreshToken)
{
    co_await service->logout(refreshToken);
}
} // namespace

QCoro::Task<void> AccountSession::logout()
{
    QPointer<AccountSession> self(this);
    const bool hadService = m_service != nullptr;
    const QString baseUrl = hadService ? m_service->baseUrl() : QString();
    const std::optional<QString> refreshToken =
        m_tokens ? std::optional<QString>(m_tokens->refreshToken) : std::nullopt;
    co_await clearSessionLocal();
    if (!self)
        co_return;
    notify();
    if (hadService && refreshToken) {
        AccountServiceOptions options;
        options.headerLimit = std::min(m_settings.logoutLimit, m_settings.headerLimit);
        options.bodyLimits = m_settings.bodyLimits;
        options.bodyLimits.time = std::min(m_settings.logoutLimit, m_settings.bodyLimits.time);
        options.clock = m_clock;
        auto service = std::make_shared<AccountService>(baseUrl, m_serverFronts, options);
        detach(tellServerLoggedOut(service, *refreshToken),
               QStringLiteral("[account] server logout"));
    }
}

QCoro::Task<void> AccountSession::deleteAccount()
{
    if (!m_service)
        throw std::logic_error("server_url_missing");
    QPointer<AccountSession> self(this);
    const std::function<QCoro::Task<void>(QString)> call = [this](QString token) {
        return m_service->deleteAccount(token);
    };
    co_await withAccessToken<void>(call);
    if (!self)
        co_return;
    co_await clearSessionLocal();
    if (self)
        notify();
}

QCoro::Task<QString> AccountSession::tokenAfterRejection()
{
    QPointer<AccountSession> self(this);
    std::exception_ptr failed;
    try {
        const Session fresh = co_await refreshSession();
        Q_UNUSED(fresh);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!self || !self->m_tokens || !self->m_service)
        throw AuthException(QStringLiteral("not_logged_in"), 401);
    if (failed)
        std::rethrow_exception(failed);
    co_return m_tokens->accessToken;
}
