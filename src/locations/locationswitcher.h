#pragma once

#include "account/records.h"
#include "platform/qmlsingleton.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AccountConfig;
class Locations;
class TunnelController;

/// Applies the user's location choice: stores it and, while a tunnel is up, brings the
/// session over to the new configuration. Changes run one at a time; a newer choice takes over
/// from one still under way, and the session ends on the last choice. Owned by the root, so a
/// change finishes whether or not the screen that made it is still there.
class LocationSwitcher : public QObject, public QmlSingleton<LocationSwitcher> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    /// Installs a configuration document in the tunnel (the app's binder while the main screen
    /// shows); resolves false when nothing installed it.
    using Installer = std::function<QCoro::Task<bool>(QJsonObject document)>;

    LocationSwitcher(Locations *locations, AccountConfig *config, TunnelController *tunnel,
                     Installer install, QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_running; }

    /// Stores `selection` (any entry hop dropped) and applies it; `label` names it to the user.
    void apply(const LocationSelection &selection, const QString &label);
    Q_INVOKABLE void apply(const QVariantMap &selection, const QString &label);
    /// Resolves when no change is under way.
    QCoro::Task<void> settled();

Q_SIGNALS:
    /// The choice is stored but the running session keeps its location until the next connect.
    void appliesOnConnect(const QString &label);
    void busyChanged();
    void finished();

private:
    struct Change {
        LocationSelection selection;
        QString label;
        bool whileConnected = false;
    };
    QCoro::Task<void> drive();
    /// Whether the session moved to the stored choice; false leaves it as it was.
    QCoro::Task<bool> reconnect();
    void setRunning(bool on);

    QPointer<Locations> m_locations;
    QPointer<AccountConfig> m_config;
    QPointer<TunnelController> m_tunnel;
    Installer m_install;
    std::optional<Change> m_pending;
    bool m_running = false;
    bool m_reconnecting = false;
};
