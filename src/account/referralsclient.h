#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The account's referral code and rewards, and the preview of someone else's code.
class ReferralsClient : public AccountClient, public QmlSingleton<ReferralsClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using AccountClient::AccountClient;

    /// None on any failure (logged).
    QCoro::Task<std::optional<ReferralsInfo>> getReferrals();
    /// Needs no session; none on any failure (logged).
    QCoro::Task<std::optional<ReferralPreview>> previewReferral(QString code);

    Q_INVOKABLE QCoro::QmlTask getReferralsAsync();
    Q_INVOKABLE QCoro::QmlTask previewReferralAsync(const QString &code);
};
