#include "referralsclient.h"
#include "account/accountlog.h"

#include "failurecodes.h"

#include <QDebug>

QCoro::Task<std::optional<ReferralsInfo>> ReferralsClient::getReferrals()
{
    if (!signedIn())
        co_return std::nullopt;
    std::optional<ReferralsInfo> info;
    try {
        const Call<ReferralsInfo> call = [](AccountService &s, QString token) {
            return s.getReferrals(token);
        };
        ReferralsInfo fetched = co_await authorized(call);
        info = std::move(fetched);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("referrals"), std::current_exception());
    }
    co_return info;
}

QCoro::Task<std::optional<ReferralPreview>> ReferralsClient::previewReferral(QString code)
{
    if (!hasService()) {
        qCDebug(lcAccount).noquote()
            << QStringLiteral("[account] referral preview skipped: no server URL set");
        co_return std::nullopt;
    }
    std::optional<ReferralPreview> preview;
    QString failure;
    try {
        ReferralPreview fetched = co_await m_session->service()->previewReferral(code);
        preview = fetched;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!preview)
        qCDebug(lcAccount).noquote()
            << QStringLiteral("[account] referral preview failed for \"%1\": %2")
                   .arg(code, failure);
    co_return preview;
}

QCoro::QmlTask ReferralsClient::getReferralsAsync()
{
    return accountQmlCall(getReferrals());
}

QCoro::QmlTask ReferralsClient::previewReferralAsync(const QString &code)
{
    return accountQmlCall(previewReferral(code));
}
