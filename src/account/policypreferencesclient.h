#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"

#include <QCoroQmlTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/// The user's policy preferences on the server (profile, off switch, overlay rules).
class PolicyPreferencesClient : public AccountClient, public QmlSingleton<PolicyPreferencesClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    /// Hands a saved overlay to the core at once.
    using PolicyOverlayPush = std::function<void(bool disabled, const QJsonArray &overlay)>;

    PolicyPreferencesClient(AccountSession *session, PolicyOverlayPush pushOverlay,
                            QObject *parent = nullptr);

    /// None without a session; raises other failures.
    QCoro::Task<std::optional<QJsonObject>> fetchPolicyPref();
    /// Keeps the stored profile and off switch; raises its failure.
    QCoro::Task<void> savePolicyOverlay(QJsonArray overlay);

    Q_INVOKABLE QCoro::QmlTask fetchPolicyPrefAsync();
    Q_INVOKABLE QCoro::QmlTask savePolicyOverlayAsync(const QJsonArray &overlay);

private:
    PolicyOverlayPush m_pushOverlay;
};
