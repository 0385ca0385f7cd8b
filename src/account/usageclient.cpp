#include "usageclient.h"

#include "failurecodes.h"

QCoro::Task<UsageReport> UsageClient::getUsage(QString period)
{
    if (!signedIn())
        co_return UsageReport::empty(period);
    std::optional<UsageReport> report;
    try {
        const Call<UsageReport> call = [period](AccountService &s, QString token) {
            return s.getUsage(token, period);
        };
        UsageReport fetched = co_await authorized(call);
        report = std::move(fetched);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("usage"), std::current_exception());
    }
    co_return report.value_or(UsageReport::empty(period));
}

QCoro::Task<QList<UsageByNode>> UsageClient::getUsageByNode(QString period)
{
    if (!signedIn())
        co_return QList<UsageByNode>();
    std::optional<QList<UsageByNode>> rows;
    try {
        const Call<QList<UsageByNode>> call = [period](AccountService &s, QString token) {
            return s.getUsageByNode(token, period);
        };
        QList<UsageByNode> fetched = co_await authorized(call);
        rows = std::move(fetched);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("usage_by_node"), std::current_exception());
    }
    co_return rows.value_or(QList<UsageByNode>());
}

QCoro::QmlTask UsageClient::getUsageAsync(const QString &period)
{
    return accountQmlCall(getUsage(period));
}

QCoro::QmlTask UsageClient::getUsageByNodeAsync(const QString &period)
{
    return accountQmlCall(getUsageByNode(period));
}
