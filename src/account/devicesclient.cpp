#include "devicesclient.h"

#include "failurecodes.h"

QCoro::Task<QList<TunnelDevice>> DevicesClient::listDevices()
{
    if (!signedIn())
        co_return QList<TunnelDevice>();
    const Call<QList<TunnelDevice>> call = [](AccountService &s, QString token) {
        return s.listDevices(token);
    };
    QList<TunnelDevice> list = co_await authorized(call);
    co_return list;
}

QCoro::Task<bool> DevicesClient::deleteDevice(QString id)
{
    if (!signedIn())
        co_return false;
    try {
        const Call<void> call = [id](AccountService &s, QString token) {
            return s.deleteDevice(token, id);
        };
        co_await authorized(call);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("delete_device"), std::current_exception());
        co_return false;
    }
    co_return true;
}

QCoro::Task<QList<DeviceSession>> DevicesClient::listSessions()
{
    if (!signedIn())
        co_return QList<DeviceSession>();
    std::optional<QList<DeviceSession>> list;
    try {
        const Call<QList<DeviceSession>> call = [](AccountService &s, QString token) {
            return s.listSessions(token);
        };
        QList<DeviceSession> fetched = co_await authorized(call);
        list = std::move(fetched);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("list_sessions"), std::current_exception());
    }
    co_return list.value_or(QList<DeviceSession>());
}

QCoro::Task<bool> DevicesClient::revokeSession(QString id)
{
    if (!signedIn())
        co_return false;
    try {
        const Call<void> call = [id](AccountService &s, QString token) {
            return s.revokeSession(token, id);
        };
        co_await authorized(call);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("revoke_session"), std::current_exception());
        co_return false;
    }
    co_return true;
}

QCoro::QmlTask DevicesClient::listDevicesAsync()
{
    return accountQmlCall(listDevices());
}

QCoro::QmlTask DevicesClient::deleteDeviceAsync(const QString &id)
{
    return accountQmlCall(deleteDevice(id));
}

QCoro::QmlTask DevicesClient::listSessionsAsync()
{
    return accountQmlCall(listSessions());
}

QCoro::QmlTask DevicesClient::revokeSessionAsync(const QString &id)
{
    return accountQmlCall(revokeSession(id));
}
