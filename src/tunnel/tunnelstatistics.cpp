#include "tunnelstatistics.h"

#include <QJSEngine>

TunnelStatistics::TunnelStatistics(QObject *parent) : QObject(parent) {}

QVariantMap TunnelStatistics::statsMap() const
{
    if (!m_stats)
        return {};
    return {
        {QStringLiteral("bytesUp"), m_stats->bytesUp},
        {QStringLiteral("bytesDown"), m_stats->bytesDown},
        {QStringLiteral("connected"), m_stats->connected},
        {QStringLiteral("connState"), m_stats->connState},
        {QStringLiteral("killSwitch"), m_stats->killSwitch},
        {QStringLiteral("killSwitchArmed"), m_stats->killSwitchArmed},
        {QStringLiteral("killSwitchError"), m_stats->killSwitchError},
        {QStringLiteral("transport"), m_stats->transport},
    };
}

bool TunnelStatistics::killSwitchUnarmed() const
{
    return m_stats && m_stats->killSwitch && !m_stats->killSwitchArmed;
}

bool TunnelStatistics::trafficBlocked() const
{
    return m_stats && m_stats->killSwitchArmed && m_sessionSystemWide;
}

void TunnelStatistics::notifyDerived(bool unarmed, bool blocked)
{
    if (unarmed != killSwitchUnarmed())
        Q_EMIT killSwitchUnarmedChanged();
    if (blocked != trafficBlocked())
        Q_EMIT trafficBlockedChanged();
}

void TunnelStatistics::setSnapshot(const TunnelStats &stats)
{
    const bool unarmed = killSwitchUnarmed();
    const bool blocked = trafficBlocked();
    m_stats = stats;
    Q_EMIT statsChanged();
    notifyDerived(unarmed, blocked);
}

void TunnelStatistics::clearSnapshot()
{
    if (!m_stats)
        return;
    const bool unarmed = killSwitchUnarmed();
    const bool blocked = trafficBlocked();
    m_stats.reset();
    Q_EMIT statsChanged();
    notifyDerived(unarmed, blocked);
}

void TunnelStatistics::setConnectedAt(const QDateTime &at)
{
    if (at == m_connectedAt && at.isValid() == m_connectedAt.isValid())
        return;
    m_connectedAt = at;
    Q_EMIT connectedAtChanged();
}

void TunnelStatistics::setSessionSystemWide(bool on)
{
    if (on == m_sessionSystemWide)
        return;
    const bool blocked = trafficBlocked();
    m_sessionSystemWide = on;
    Q_EMIT sessionSystemWideChanged();
    notifyDerived(killSwitchUnarmed(), blocked);
}
