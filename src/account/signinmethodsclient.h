#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"

#include <QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

class AccountProfile;

/// Adds or removes a way of signing in (e-mail and password, passphrase); each change reads
/// the account record again.
class SignInMethodsClient : public AccountClient, public QmlSingleton<SignInMethodsClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    SignInMethodsClient(AccountSession *session, AccountProfile *profile,
                        QObject *parent = nullptr);

    // Each raises its failure.
    QCoro::Task<void> attachEmail(QString email, QString password);
    QCoro::Task<void> detachEmail();
    /// The new passphrase.
    QCoro::Task<QString> attachPassphrase();
    QCoro::Task<void> detachPassphrase();

    Q_INVOKABLE QCoro::QmlTask attachEmailAsync(const QString &email, const QString &password);
    Q_INVOKABLE QCoro::QmlTask detachEmailAsync();
    Q_INVOKABLE QCoro::QmlTask attachPassphraseAsync();
    Q_INVOKABLE QCoro::QmlTask detachPassphraseAsync();

private:
    /// Runs `call`, then reads the record again.
    template <typename T> QCoro::Task<T> changeThenReread(Call<T> call);

    AccountProfile *m_profile;
};
