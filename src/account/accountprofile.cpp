/*
 * Holds the signed-in account's record, restores it from a JSON copy in preferences at start and
 * replaces it from the server on refresh. readCache loads the stored copy; refresh fetches through
 * the session's access-token wrapper, drops the result if the session generation changed
 * meanwhile, then stores the compact JSON and announces it. reset clears the record without
 * notifying and marks it unannounced, so a later forgetCache removes the stored copy and emits
 * meChanged only when such a silent clear happened.
 */
#include "accountprofile.h"

#include "account/accountlog.h"
#include "accountsession.h"
#include "failurecodes.h"
#include "jsontext.h"
#include "platform/failuretext.h"
#include "platform/preferences.h"

#include <QJsonDocument>

namespace {
const QString meCacheKey = QStringLiteral("korvan.account.me_cache");
} // namespace

AccountProfile::AccountProfile(AccountSession *session, Preferences *preferences, QObject *parent)
    : QObject(parent), m_session(session), m_preferences(preferences)
{}

QVariantMap AccountProfile::meMap() const
{
    return m_me ? m_me->toVariantMap() : QVariantMap();
}

void AccountProfile::readCache()
{
    // Announces only when a record existed before or after, so a start with no cache and no prior
    // record stays silent; an unreadable or non-object copy leaves no record.
    const bool had = m_me.has_value();
    m_me.reset();
    if (const auto text = m_preferences->text(meCacheKey)) {
        try {
            if (const auto o = parseJsonObject(*text))
                m_me = MeResponse::fromJson(*o);
        } catch (...) {
            qCDebug(lcAccount).noquote()
                << "cached account record unreadable:" << failureText(std::current_exception());
            m_me.reset();
        }
    }
    m_unannounced = false;
    if (had || m_me)
        Q_EMIT meChanged();
}

void AccountProfile::reset()
{
    if (!m_me)
        return;
    m_me.reset();
    m_unannounced = true;
}

void AccountProfile::forgetCache()
{
    m_preferences->remove(meCacheKey);
    if (!m_unannounced)
        return;
    m_unannounced = false;
    Q_EMIT meChanged();
}

QCoro::Task<void> AccountProfile::refresh()
{
    if (!m_session->service() || !m_session->signedIn())
        co_return;
    QPointer<AccountProfile> self(this);
    QPointer<AccountSession> session(m_session);
    // The generation taken before the call lets a result arriving after a sign-out or a new
    // sign-in be dropped.
    const quint64 generation = m_session->generation();
    bool authFailure = false;
    try {
        const std::function<QCoro::Task<MeResponse>(QString)> call = [session](QString token) {
            return session->service()->getMe(token);
        };
        const MeResponse me = co_await m_session->withAccessToken<MeResponse>(call);
        if (!self || generation != m_session->generation())
            co_return;
        m_me = me;
        m_unannounced = false;
        m_preferences->setText(
            meCacheKey,
            QString::fromUtf8(QJsonDocument(me.toCacheJson()).toJson(QJsonDocument::Compact)));
        Q_EMIT meChanged();
    } catch (const AuthException &) {
        authFailure = true;
    } catch (...) {
        // The cached record stays.
        logSwallowedFailure(QStringLiteral("me"), std::current_exception());
    }
    // The rejection is handled outside the catch because co_await may not appear in a handler, and
    // only while the same session is still current.
    if (authFailure && self && generation == m_session->generation())
        co_await m_session->handleAuthRejection();
}

QCoro::QmlTask AccountProfile::refreshAsync()
{
    return accountQmlCall(refresh());
}
