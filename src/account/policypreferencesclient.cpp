#include "policypreferencesclient.h"

#include "failurecodes.h"
#include "records.h"

PolicyPreferencesClient::PolicyPreferencesClient(AccountSession *session,
                                                 PolicyOverlayPush pushOverlay, QObject *parent)
    : AccountClient(session, parent), m_pushOverlay(std::move(pushOverlay))
{}

QCoro::Task<std::optional<QJsonObject>> PolicyPreferencesClient::fetchPolicyPref()
{
    if (!signedIn())
        co_return std::nullopt;
    const Call<QJsonObject> call = [](AccountService &s, QString token) {
        return s.getPolicy(token);
    };
    const QJsonObject policy = co_await authorized(call);
    co_return policy;
}

QCoro::Task<void> PolicyPreferencesClient::savePolicyOverlay(QJsonArray overlay)
{
    if (!hasService())
        throw std::logic_error("server_url_missing");
    QPointer<PolicyPreferencesClient> self(this);
    const Call<QJsonObject> read = [](AccountService &s, QString token) {
        return s.getPolicy(token);
    };
    const QJsonObject policy = co_await authorized(read);
    const QString profile = Wire::optText(policy, "override_profile");
    const bool disabled = Wire::optBool(policy, "disabled");
    if (!self)
        co_return;
    const Call<void> write = [profile, disabled, overlay](AccountService &s, QString token) {
        return s.updatePolicy(token, profile, disabled, overlay);
    };
    co_await authorized(write);
    if (self && m_pushOverlay)
        m_pushOverlay(disabled, overlay);
}

QCoro::QmlTask PolicyPreferencesClient::fetchPolicyPrefAsync()
{
    return accountQmlCall(fetchPolicyPref());
}

QCoro::QmlTask PolicyPreferencesClient::savePolicyOverlayAsync(const QJsonArray &overlay)
{
    return accountQmlCall(savePolicyOverlay(overlay));
}
