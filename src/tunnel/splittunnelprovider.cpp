#include "splittunnelprovider.h"

#include "platform/detach.h"
#include "platform/preferences.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/tunnellog.h"

#include <QJSEngine>

namespace {
const QString modeKey = QStringLiteral("split_mode");
const QString appsKey = QStringLiteral("split_apps");
const QString ipsKey = QStringLiteral("split_excluded_ips");
const QString domainsKey = QStringLiteral("split_excluded_domains");
const QString mirroredKey = QStringLiteral("split_mirrored_domains_v1");
} // namespace

SplitTunnelProvider::SplitTunnelProvider(Preferences *preferences, CorePush pushToCore,
                                         QObject *parent)
    : QObject(parent), m_preferences(preferences), m_pushToCore(std::move(pushToCore))
{}

QCoro::Task<void> SplitTunnelProvider::loadRules()
{
    SplitTunnelRules rules;
    rules.mode = m_preferences->text(modeKey).value_or(rules.mode);
    rules.apps = m_preferences->textList(appsKey).value_or(QStringList());
    rules.apps.removeDuplicates();
    rules.excludedIPs = m_preferences->textList(ipsKey).value_or(QStringList());
    rules.excludedDomains = m_preferences->textList(domainsKey).value_or(QStringList());
    m_rules = rules;
    m_mirrored = m_preferences->textList(mirroredKey).value_or(QStringList());
    m_mirrored.removeDuplicates();
    Q_EMIT changed();
    co_return;
}

QCoro::Task<void> SplitTunnelProvider::saveRules()
{
    m_preferences->setText(modeKey, m_rules.mode);
    m_preferences->setTextList(appsKey, m_rules.apps);
    m_preferences->setTextList(ipsKey, m_rules.excludedIPs);
    m_preferences->setTextList(domainsKey, m_rules.excludedDomains);
    m_preferences->setTextList(mirroredKey, m_mirrored);
    m_preferences->sync();
    // Whether or not a session runs: a running one follows at once, a later one starts with it.
    if (m_pushToCore)
        m_pushToCore(m_rules.excludedIPs, m_rules.excludedDomains);
    co_return;
}

QCoro::Task<void> SplitTunnelProvider::syncExcludedDomains(QStringList domains)
{
    QStringList wanted;
    for (const QString &d : domains) {
        const QString trimmed = d.trimmed();
        if (!trimmed.isEmpty() && !wanted.contains(trimmed))
            wanted.append(trimmed);
    }

    QStringList list = m_rules.excludedDomains;
    bool changedList = false;
    for (const QString &old : std::as_const(m_mirrored)) {
        if (!wanted.contains(old) && list.removeOne(old))
            changedList = true;
    }
    for (const QString &d : std::as_const(wanted)) {
        if (!list.contains(d)) {
            list.append(d);
            changedList = true;
        }
    }
    m_mirrored = wanted;
    if (!changedList)
        co_return;
    m_rules.excludedDomains = list;
    Q_EMIT changed();
    co_await saveRules();
}

QCoro::Task<void> SplitTunnelProvider::resetForAccountChange()
{
    m_rules = SplitTunnelRules();
    m_mirrored.clear();
    Q_EMIT changed();
    co_await saveRules();
}

namespace {

QCoro::Task<void> pushRules(QPointer<KorvanBridge> bridge, QStringList ips, QStringList domains)
{
    if (!bridge)
        co_return;
    // The holder pushes (ranges, domains); the core takes (domains, ranges).
    auto updating = bridge->updateDesktopSplitTunnel(std::move(domains), std::move(ips));
    const CoreResult<> result = co_await std::move(updating);
    if (!result.ok())
        qCWarning(lcTunnel).noquote() << "split tunnel update failed:" << result.error;
}

} // namespace

SplitTunnelProvider::CorePush SplitTunnelProvider::pushTo(KorvanBridge *bridge)
{
    return [guard = QPointer<KorvanBridge>(bridge)](const QStringList &ips,
                                                    const QStringList &domains) {
        detach(pushRules(guard, ips, domains), QStringLiteral("[split_tunnel] core update"));
    };
}
