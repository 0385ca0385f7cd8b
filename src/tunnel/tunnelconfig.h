#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

/// A map whose keys keep the order they were written in (QVariantMap sorts them).
using OrderedMap = QList<QPair<QString, QVariant>>;

/// Raised by TunnelConfig::fromMap when a key holds a value of the wrong type.
class TunnelConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One server the client can connect to, with every tunnel setting the core needs. Immutable;
/// identified everywhere by server(), never compared by value.
class TunnelConfig {
    Q_GADGET
    Q_PROPERTY(QString server READ server CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString transport READ transport CONSTANT)
    Q_PROPERTY(QString sni READ sni CONSTANT)
    Q_PROPERTY(QString fingerprint READ fingerprint CONSTANT)
    Q_PROPERTY(QString listen READ listen CONSTANT)
public:
    /// The fields in order, each with the default that applies when a source does not set it.
    struct Fields {
        QString server{};
        QString transport = QStringLiteral("tls");
        QString sni = defaultSni();
        QString fingerprint = QStringLiteral("chrome");
        QString userId{};
        QString psk{};
        QString listen = QStringLiteral("127.0.0.1:10800");
        int rotationThresholdKb = 64;
        QString trafficProfile = QStringLiteral("browsing");
        QString dnsUpstream = QStringLiteral("1.1.1.1:53");
        bool disableIpv6 = true;
        bool systemKillSwitch = false;
        QString dnsListen = QStringLiteral("127.0.0.1:53");
        QString splitTunnelMode = QStringLiteral("exclude");
        QStringList splitTunnelCidrs{};
        QStringList splitTunnelDomains{};
        QList<QVariantMap> strategies{};
        bool killSwitch = false;
        QString tlsFingerprintOverride{};
        QVariantMap bootstrap{};
        QString discoverUrl = defaultDiscoverUrl();
    };

    /// The user's settings applied at each connection: the first five always replace the
    /// stored values, the split-tunnel ones only when given.
    struct Overrides {
        bool disableIpv6 = true;
        QString dnsUpstream{};
        bool killSwitch = false;
        bool systemKillSwitch = false;
        QString tlsFingerprintOverride{};
        std::optional<QString> splitTunnelMode{};
        std::optional<QStringList> splitTunnelCidrs{};
        std::optional<QStringList> splitTunnelDomains{};
        std::optional<QString> listen{};
    };

    TunnelConfig() = default;
    explicit TunnelConfig(Fields fields) : m_f(std::move(fields)) {}

    [[nodiscard]] const Fields &fields() const { return m_f; }
    [[nodiscard]] const QString &server() const { return m_f.server; }
    [[nodiscard]] const QString &transport() const { return m_f.transport; }
    [[nodiscard]] const QString &sni() const { return m_f.sni; }
    [[nodiscard]] const QString &fingerprint() const { return m_f.fingerprint; }
    [[nodiscard]] const QString &userId() const { return m_f.userId; }
    [[nodiscard]] const QString &psk() const { return m_f.psk; }
    [[nodiscard]] const QString &listen() const { return m_f.listen; }
    [[nodiscard]] int rotationThresholdKb() const { return m_f.rotationThresholdKb; }
    [[nodiscard]] const QString &trafficProfile() const { return m_f.trafficProfile; }
    [[nodiscard]] const QString &dnsUpstream() const { return m_f.dnsUpstream; }
    [[nodiscard]] bool disableIpv6() const { return m_f.disableIpv6; }
    [[nodiscard]] bool systemKillSwitch() const { return m_f.systemKillSwitch; }
    [[nodiscard]] const QString &dnsListen() const { return m_f.dnsListen; }
    [[nodiscard]] const QString &splitTunnelMode() const { return m_f.splitTunnelMode; }
    [[nodiscard]] const QStringList &splitTunnelCidrs() const { return m_f.splitTunnelCidrs; }
    [[nodiscard]] const QStringList &splitTunnelDomains() const { return m_f.splitTunnelDomains; }
    [[nodiscard]] const QList<QVariantMap> &strategies() const { return m_f.strategies; }
    [[nodiscard]] bool killSwitch() const { return m_f.killSwitch; }
    [[nodiscard]] const QString &tlsFingerprintOverride() const
    {
        return m_f.tlsFingerprintOverride;
    }
    [[nodiscard]] const QVariantMap &bootstrap() const { return m_f.bootstrap; }
    [[nodiscard]] const QString &discoverUrl() const { return m_f.discoverUrl; }

    /// The host: the part of server() before the first ":".
    [[nodiscard]] QString label() const;

    /// The persisted form, keys in their fixed order; optional keys only when set.
    [[nodiscard]] OrderedMap toMap() const;
    /// The core's start argument: toMap() plus the policy keys, as one compact JSON object;
    /// the access token only when there is one.
    [[nodiscard]] QByteArray toJson(const QString &accessToken) const;
    /// Reads a persisted map; throws TunnelConfigError on a value of the wrong type.
    [[nodiscard]] static TunnelConfig fromMap(const QVariantMap &map);
    [[nodiscard]] static TunnelConfig fromMap(const OrderedMap &map);

    [[nodiscard]] TunnelConfig copyWith(const Overrides &overrides) const;

    [[nodiscard]] static QString defaultSni();
    [[nodiscard]] static QString defaultDiscoverUrl();
    /// The API base URL the core checks its clock against and fetches policy bundles from.
    [[nodiscard]] static QString apiBaseUrl();
    [[nodiscard]] static QString policyPublicKey();

private:
    Fields m_f;
};

Q_DECLARE_METATYPE(TunnelConfig)

/// Encodes an ordered map as one compact JSON object, keys in their order.
[[nodiscard]] QByteArray orderedJson(const OrderedMap &map);
[[nodiscard]] QVariantMap toVariantMap(const OrderedMap &map);
