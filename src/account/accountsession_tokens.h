#pragma once
// The template members of AccountSession; included by accountsession.h only.

#include "account/accountlog.h"
#include "apierrors.h"
#include "platform/failuretext.h"

#include <type_traits>

template <typename T>
QCoro::Task<T>
AccountSession::withAccessToken(std::function<QCoro::Task<T>(QString accessToken)> call)
{
    QPointer<AccountSession> self(this);
    // A logout while we waited leaves nothing to act for.
    const auto signedOut = [&self] {
        return !self || !self->m_tokens || !self->m_service;
    };
    if (signedOut())
        throw AuthException(QStringLiteral("not_logged_in"), 401);

    if (m_tokens->expiresAt < now().addMSecs(m_settings.refreshMargin.count())) {
        std::exception_ptr rejected;
        try {
            const Session fresh = co_await refreshSession();
            Q_UNUSED(fresh);
        } catch (const AuthException &) {
            rejected = std::current_exception();
        } catch (...) {
            // A refresh that failed for other reasons leaves the current token in use.
            qCDebug(lcAccount).noquote()
                << "token refresh failed, token kept:" << failureText(std::current_exception());
        }
        if (signedOut())
            throw AuthException(QStringLiteral("not_logged_in"), 401);
        if (rejected)
            std::rethrow_exception(rejected);
    }

    bool unauthorized = false;
    if constexpr (std::is_void_v<T>) {
        try {
            const QString token = m_tokens->accessToken;
            co_await call(token);
        } catch (const ApiException &error) {
            if (error.statusCode() != 401)
                throw;
            unauthorized = true;
        }
        if (!unauthorized) {
            if (self)
                self->m_authRejectedSinceMs.reset();
            co_return;
        }
        const QString token = co_await tokenAfterRejection();
        co_await call(token);
        if (self)
            self->m_authRejectedSinceMs.reset();
    } else {
        std::optional<T> result;
        try {
            const QString token = m_tokens->accessToken;
            T value = co_await call(token);
            result = std::move(value);
        } catch (const ApiException &error) {
            if (error.statusCode() != 401)
                throw;
            unauthorized = true;
        }
        if (!unauthorized) {
            if (self)
                self->m_authRejectedSinceMs.reset();
            co_return std::move(*result);
        }
        const QString token = co_await tokenAfterRejection();
        T value = co_await call(token);
        if (self)
            self->m_authRejectedSinceMs.reset();
        co_return value;
    }
}
