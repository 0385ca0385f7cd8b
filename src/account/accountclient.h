#pragma once

#include "accountsession.h"

#include <QObject>
#include <QPointer>

#include <functional>

/// The base of the small clients of the account resources: each call goes through the
/// session's `withAccessToken`, on the session's current service.
class AccountClient : public QObject {
    Q_OBJECT
public:
    explicit AccountClient(AccountSession *session, QObject *parent = nullptr)
        : QObject(parent), m_session(session)
    {}

protected:
    template <typename T> using Call = std::function<QCoro::Task<T>(AccountService &, QString)>;

    /// A session and a service to call with.
    [[nodiscard]] bool signedIn() const { return m_session->service() && m_session->signedIn(); }
    [[nodiscard]] bool hasService() const { return m_session->service() != nullptr; }

    /// `call` with a valid access token; the session runs it only while it has a service.
    template <typename T> QCoro::Task<T> authorized(Call<T> call)
    {
        QPointer<AccountSession> session(m_session);
        const std::function<QCoro::Task<T>(QString)> withToken = [session, call](QString token) {
            return call(*session->service(), token);
        };
        return m_session->withAccessToken<T>(withToken);
    }

    AccountSession *m_session;
};
