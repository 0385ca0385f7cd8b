#pragma once

#include "platform/qmlsingleton.h"

#include "tunnel/korvanbridge.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

/// The tracked session as the core reports it: the last statistics snapshot (traffic, kill
/// switch), since when it is connected, and the mode it was started in. The controller feeds
/// it; the 1 s statistics tick notifies this holder only.
class TunnelStatistics : public QObject, public QmlSingleton<TunnelStatistics> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool hasStats READ hasStats NOTIFY statsChanged)
    Q_PROPERTY(QVariantMap stats READ statsMap NOTIFY statsChanged)
    Q_PROPERTY(QDateTime connectedAt READ connectedAt NOTIFY connectedAtChanged)
    Q_PROPERTY(bool sessionSystemWide READ sessionSystemWide NOTIFY sessionSystemWideChanged)
    Q_PROPERTY(bool killSwitchUnarmed READ killSwitchUnarmed NOTIFY killSwitchUnarmedChanged)
    Q_PROPERTY(bool trafficBlocked READ trafficBlocked NOTIFY trafficBlockedChanged)

public:
    /// No default: QML would make an instance of its own instead of asking create().
    explicit TunnelStatistics(QObject *parent);

    [[nodiscard]] const std::optional<TunnelStats> &lastStats() const { return m_stats; }
    [[nodiscard]] bool hasStats() const { return m_stats.has_value(); }
    /// bytesUp, bytesDown, connected, connState, killSwitch, killSwitchArmed, killSwitchError,
    /// transport; empty when there is no snapshot.
    [[nodiscard]] QVariantMap statsMap() const;
    /// Invalid when none.
    [[nodiscard]] QDateTime connectedAt() const { return m_connectedAt; }
    /// The mode the tracked session was started in (system-wide, not proxy); it stays what it
    /// was when the mode setting changes meanwhile.
    [[nodiscard]] bool sessionSystemWide() const { return m_sessionSystemWide; }
    /// The kill switch is requested but the core reports it not in force.
    [[nodiscard]] bool killSwitchUnarmed() const;
    /// The tracked session is system-wide and the core reports its kill switch in force, so
    /// traffic outside the tunnel is blocked.
    [[nodiscard]] bool trafficBlocked() const;

    /// A new snapshot; notifies on every one, as each is a new reading.
    void setSnapshot(const TunnelStats &stats);
    /// No snapshot any more.
    void clearSnapshot();
    void setConnectedAt(const QDateTime &at);
    void setSessionSystemWide(bool on);

Q_SIGNALS:
    void statsChanged();
    void connectedAtChanged();
    void sessionSystemWideChanged();
    void killSwitchUnarmedChanged();
    void trafficBlockedChanged();

private:
    /// Notifies the derived values that changed since `unarmed` and `blocked` were read.
    void notifyDerived(bool unarmed, bool blocked);

    std::optional<TunnelStats> m_stats;
    QDateTime m_connectedAt;
    bool m_sessionSystemWide = false;
};
