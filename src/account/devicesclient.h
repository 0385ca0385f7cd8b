#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

/// The account's devices and sign-in sessions: list them, remove one.
class DevicesClient : public AccountClient, public QmlSingleton<DevicesClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using AccountClient::AccountClient;

    /// Raises the failure.
    QCoro::Task<QList<TunnelDevice>> listDevices();
    /// False on any failure (logged).
    QCoro::Task<bool> deleteDevice(QString id);
    /// Empty on any failure (logged).
    QCoro::Task<QList<DeviceSession>> listSessions();
    /// False on any failure (logged).
    QCoro::Task<bool> revokeSession(QString id);

    Q_INVOKABLE QCoro::QmlTask listDevicesAsync();
    Q_INVOKABLE QCoro::QmlTask deleteDeviceAsync(const QString &id);
    Q_INVOKABLE QCoro::QmlTask listSessionsAsync();
    Q_INVOKABLE QCoro::QmlTask revokeSessionAsync(const QString &id);
};
