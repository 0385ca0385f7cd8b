#pragma once

#include "platform/qmlsingleton.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class KorvanBridge;
class Preferences;
class QJSEngine;
class QQmlEngine;

/// Traffic that bypasses the tunnel: address ranges and domains ("exclude" mode).
struct SplitTunnelRules {
    QString mode = QStringLiteral("exclude");
    /// Stored but not passed to the core on this platform.
    QStringList apps;
    QStringList excludedIPs;
    QStringList excludedDomains;

    bool operator==(const SplitTunnelRules &) const = default;
};

/// Holds the split-tunnel rules: stored in the preference store, pushed to the core on every
/// save, and mirroring the content policy's bypass domains without disturbing other entries.
class SplitTunnelProvider : public QObject, public QmlSingleton<SplitTunnelProvider> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList excludedDomains READ excludedDomains NOTIFY changed)
    Q_PROPERTY(QStringList excludedIPs READ excludedIPs NOTIFY changed)
public:
    /// Hands the core the exclusions (address ranges, domains); its result is ignored.
    using CorePush = std::function<void(const QStringList &ips, const QStringList &domains)>;

    SplitTunnelProvider(Preferences *preferences, CorePush pushToCore, QObject *parent = nullptr);

    /// The push through the bridge, whose call takes the domains first.
    [[nodiscard]] static CorePush pushTo(KorvanBridge *bridge);

    QCoro::Task<void> loadRules();
    QCoro::Task<void> saveRules();
    /// Makes the mirrored part of the excluded domains equal to `domains`.
    QCoro::Task<void> syncExcludedDomains(QStringList domains);
    /// Back to the defaults, also in the core.
    QCoro::Task<void> resetForAccountChange();

    [[nodiscard]] const SplitTunnelRules &rules() const { return m_rules; }
    [[nodiscard]] const QStringList &mirroredDomains() const { return m_mirrored; }
    [[nodiscard]] QStringList excludedDomains() const { return m_rules.excludedDomains; }
    [[nodiscard]] QStringList excludedIPs() const { return m_rules.excludedIPs; }

Q_SIGNALS:
    void changed();

private:
    Preferences *m_preferences;
    CorePush m_pushToCore;
    SplitTunnelRules m_rules;
    QStringList m_mirrored;
};
