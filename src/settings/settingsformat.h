#pragma once

#include "tunnel/tunnelstate.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// The settings screens' display rules (QML singleton SettingsFormat).
class SettingsFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString shortVersion READ shortVersion CONSTANT)
    Q_PROPERTY(QStringList fingerprints READ fingerprints CONSTANT)
    Q_PROPERTY(QStringList dnsPresets READ dnsPresets CONSTANT)
public:
    using QObject::QObject;

    /// The version the about section shows: the user agent's, after its last "/".
    [[nodiscard]] static QString shortVersion();
    /// The TLS fingerprint choices in order; the first, empty, removes the override.
    [[nodiscard]] static QStringList fingerprints();
    /// The DNS picker's four presets in order.
    [[nodiscard]] static QStringList dnsPresets();
    /// The DNS tile's trailing text.
    Q_INVOKABLE static QString dnsShortName(const QString &upstream);
    /// A running or starting session keeps what it started with: IPv6 is locked then, and a
    /// change that applies at the next connection says so.
    Q_INVOKABLE static bool sessionActive(TunnelStates::State state);
};
