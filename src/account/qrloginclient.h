#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// QR sign-in: this device shows a code and polls for its approval (no state of its own; the
/// screens poll), or a signed-in device approves another's code.
class QrLoginClient : public AccountClient, public QmlSingleton<QrLoginClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using AccountClient::AccountClient;

    // Both raise their failure.
    QCoro::Task<QrLoginStart> qrStart();
    QCoro::Task<QrLoginPoll> qrPoll(QString nonce);
    /// False on any failure (logged).
    QCoro::Task<bool> approveQrLogin(QString deviceLabel, QString nonce);

    /// Value {"nonce", "expiresAt"}.
    Q_INVOKABLE QCoro::QmlTask qrStartAsync();
    /// Value {"status": "pending" | "approved" | "expired" | "rejected"}, with the approved
    /// session's "accessToken", "refreshToken", "expiresAt" for AccountSession.adoptSessionAsync.
    Q_INVOKABLE QCoro::QmlTask qrPollAsync(const QString &nonce);
    Q_INVOKABLE QCoro::QmlTask approveQrLoginAsync(const QString &deviceLabel,
                                                   const QString &nonce);
};

/// The QML forms of the QR records.
[[nodiscard]] QVariantMap toQmlValue(const QrLoginStart &start);
[[nodiscard]] QVariantMap toQmlValue(const QrLoginPoll &poll);
