#pragma once

#include "accountclient.h"
#include "platform/qmlsingleton.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QtQml/qqmlregistration.h>

/// The account's traffic: totals per period and per server.
class UsageClient : public AccountClient, public QmlSingleton<UsageClient> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using AccountClient::AccountClient;

    /// An empty report of the period on any failure (logged).
    QCoro::Task<UsageReport> getUsage(QString period);
    /// Empty on any failure (logged).
    QCoro::Task<QList<UsageByNode>> getUsageByNode(QString period);

    Q_INVOKABLE QCoro::QmlTask getUsageAsync(const QString &period);
    Q_INVOKABLE QCoro::QmlTask getUsageByNodeAsync(const QString &period);
};
