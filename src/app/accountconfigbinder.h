#pragma once

#include "platform/singleflight.h"
#include "tunnel/tunnelconfig.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class Account;
class ServerList;
class TunnelController;

/// Durations of the binder; tests shorten them.
struct AccountConfigBinderSettings {
    std::chrono::milliseconds refreshInterval{300000};
};

/// Turns the account's configuration document into the tunnel controller's managed
/// configurations and keeps the document fresh (timer, resume, event stream). It exists only
/// while the main screen shows: the gate creates it then and destroys it at sign-out or lock.
class AccountConfigBinder : public QObject {
    Q_OBJECT
public:
    using Settings = AccountConfigBinderSettings;

    AccountConfigBinder(Account *account, ServerList *servers, TunnelController *tunnel,
                        Settings settings = Settings(), QObject *parent = nullptr);
    ~AccountConfigBinder() override;

    /// The document's servers as tunnel configurations, in the document's order.
    [[nodiscard]] static QList<TunnelConfig> toTunnelConfigs(const QJsonObject &document);
    /// Changes whenever anything the conversion reads changes. Held in memory only.
    [[nodiscard]] static QString etagFor(const QJsonObject &document);

    [[nodiscard]] std::optional<QString> lastAppliedEtag() const { return m_lastAppliedEtag; }
    [[nodiscard]] bool applying() const { return m_applying; }

    /// The application rule: installs the document's configurations when they changed. With
    /// no document yet it asks for one, unless a request is already on its way.
    QCoro::Task<void> applyIfReady();
    /// Resolves once `document` is installed (waiting for an application under way, applying
    /// it when due): false when another document took its place or the installation failed.
    QCoro::Task<bool> installed(QJsonObject document);
    /// A configuration request the binder asked for is on its way.
    [[nodiscard]] bool refreshInFlight() const { return m_refreshInFlight; }

    /// Lifecycle hooks (the application's state changes call them).
    void applicationResumed();
    void applicationPaused();

Q_SIGNALS:
    /// A document was installed in the tunnel controller.
    void applied();
    /// The binder asked the account holder for the configuration document.
    void refreshRequested();

private:
    enum class Trigger { Start, Account, Tunnel };
    void evaluate(Trigger trigger);
    QCoro::Task<void> applyIfReady(Trigger trigger);
    QCoro::Task<void> install(QList<TunnelConfig> incoming, QString etag);
    [[nodiscard]] bool needsApply(const QList<TunnelConfig> &incoming, const QString &etag) const;
    /// The controller's servers and which are managed: what the rule depends on.
    [[nodiscard]] QString listKey() const;
    void requestRefresh();
    void onApplicationStateChanged(Qt::ApplicationState state);

    QPointer<Account> m_account;
    QPointer<ServerList> m_servers;
    QPointer<TunnelController> m_tunnel;
    Settings m_settings;
    std::optional<QString> m_lastAppliedEtag;
    bool m_applying = false;
    SharedTask<void> m_application;
    bool m_refreshInFlight = false;
    QTimer m_refreshTimer;
    QString m_tunnelListKey;
};
