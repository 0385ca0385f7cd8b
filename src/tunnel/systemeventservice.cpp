#include "systemeventservice.h"

#include "tunnel/tunnellog.h"

#include <QJsonDocument>

SystemEventService::SystemEventService(Clock *clock, Settings settings, QObject *parent)
    : QObject(parent), m_clock(clock), m_settings(settings), m_lastBeat(clock->now())
{
    m_heartbeat.setInterval(m_settings.heartbeatInterval);
    // A coarse timer could itself be late by a few percent; the gap rule needs no precision.
    m_heartbeat.setTimerType(Qt::CoarseTimer);
    connect(&m_heartbeat, &QTimer::timeout, this, &SystemEventService::beat);
    m_heartbeat.start();
}

QVariant SystemEventService::handleMethodCall(const QString &method, const QVariant &arguments)
{
    qCInfo(lcTunnel).noquote() << QStringLiteral("[system_events] native event: %1").arg(method);
    if (method == QLatin1String("wake")) {
        // Moves the beat so the next tick does not report the same sleep again.
        m_lastBeat = m_clock->now();
        Q_EMIT systemEvent(SystemEvent::Wake);
    } else if (method == QLatin1String("didBecomeActive")) {
        Q_EMIT systemEvent(SystemEvent::Foreground);
    } else if (method == QLatin1String("willSleep")) {
        Q_EMIT systemEvent(SystemEvent::WillSleep);
    } else if (method == QLatin1String("sessionLock")) {
        Q_EMIT systemEvent(SystemEvent::SessionLocked);
    } else if (method == QLatin1String("sessionUnlock")) {
        Q_EMIT systemEvent(SystemEvent::SessionUnlocked);
    } else if (method == QLatin1String("systemExtensionState")) {
        QString text = QStringLiteral("null");
        if (arguments.typeId() == QMetaType::QVariantMap ||
            arguments.typeId() == QMetaType::QVariantList)
            text = QString::fromUtf8(
                QJsonDocument::fromVariant(arguments).toJson(QJsonDocument::Compact));
        else if (arguments.isValid())
            text = arguments.toString();
        qCInfo(lcTunnel).noquote()
            << QStringLiteral("[system_events] system extension state: %1").arg(text);
    }
    return QVariant();
}

void SystemEventService::beat()
{
    const QDateTime now = m_clock->now();
    const qint64 gapMs = m_lastBeat.msecsTo(now);
    m_lastBeat = now;
    const qint64 thresholdMs = m_settings.gapThreshold.count();
    if (gapMs > thresholdMs) {
        qCInfo(lcTunnel).noquote()
            << QStringLiteral("[system_events] heartbeat gap %1 > %2 — firing wake")
                   .arg(formatDuration(gapMs * 1000), formatDuration(thresholdMs * 1000));
        Q_EMIT systemEvent(SystemEvent::Wake);
    }
}

QString SystemEventService::eventName(SystemEvent event)
{
    switch (event) {
    case SystemEvent::Wake:
        return QStringLiteral("SystemEvent.wake");
    case SystemEvent::Foreground:
        return QStringLiteral("SystemEvent.foreground");
    case SystemEvent::SessionLocked:
        return QStringLiteral("SystemEvent.sessionLocked");
    case SystemEvent::SessionUnlocked:
        return QStringLiteral("SystemEvent.sessionUnlocked");
    case SystemEvent::WillSleep:
        break;
    }
    return QStringLiteral("SystemEvent.willSleep");
}

QString SystemEventService::formatDuration(qint64 microseconds)
{
    const bool negative = microseconds < 0;
    qint64 us = negative ? -microseconds : microseconds;
    const qint64 hours = us / 3'600'000'000LL;
    us %= 3'600'000'000LL;
    const qint64 minutes = us / 60'000'000LL;
    us %= 60'000'000LL;
    const qint64 seconds = us / 1'000'000LL;
    us %= 1'000'000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(us, 6, 10, QLatin1Char('0'));
}
