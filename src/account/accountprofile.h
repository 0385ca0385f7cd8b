#pragma once

#include "platform/qmlsingleton.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AccountSession;
class Preferences;

/// The account record (e-mail, plan, sign-in methods ...) of the current session, cached
/// between starts.
class AccountProfile : public QObject, public QmlSingleton<AccountProfile> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Keys as the record's fields: accountId, email, plan, ...; empty when none.
    Q_PROPERTY(QVariantMap me READ meMap NOTIFY meChanged)
    Q_PROPERTY(bool hasMe READ hasMe NOTIFY meChanged)

public:
    AccountProfile(AccountSession *session, Preferences *preferences, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<MeResponse> &me() const { return m_me; }
    [[nodiscard]] QVariantMap meMap() const;
    [[nodiscard]] bool hasMe() const { return m_me.has_value(); }

    /// Asks the server for the record; a failure keeps the cached one.
    QCoro::Task<void> refresh();
    Q_INVOKABLE QCoro::QmlTask refreshAsync();

    /// The cached record (the start).
    void readCache();
    /// Forgets the record when the session ends, quietly: `forgetCache` removes the stored copy
    /// once the tokens are gone, and notifies.
    void reset();
    void forgetCache();

Q_SIGNALS:
    void meChanged();

private:
    AccountSession *m_session;
    Preferences *m_preferences;
    std::optional<MeResponse> m_me;
    bool m_unannounced = false;
};
