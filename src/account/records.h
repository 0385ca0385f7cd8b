#pragma once

#include "session.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

/// The account's own record (GET "/v1/me").
struct MeResponse {
    QString accountId;
    QString accountNumber;
    bool hasPassphrase = false;
    bool hasPassword = false;
    QString oauthProvider;
    QString email;
    QString plan = QStringLiteral("free");
    bool emailVerified = false;
    qint64 deviceCount = 0;

    static MeResponse fromJson(const QJsonObject &o);
    /// The five members kept across restarts: account_id, email, plan, email_verified,
    /// device_count.
    [[nodiscard]] QJsonObject toCacheJson() const;
    [[nodiscard]] QVariantMap toVariantMap() const;
    bool operator==(const MeResponse &) const = default;
};

/// The configuration document and its ETag; no document after a 304.
struct ClientConfigBlob {
    std::optional<QJsonObject> config;
    std::optional<QString> etag;
};

struct TunnelDevice {
    QString id;
    QString name;
    QDateTime lastSeen;

    static TunnelDevice fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct DeviceSession {
    QString id;
    QString deviceLabel;
    QString ipAddress;
    QString userAgent;
    QDateTime createdAt;
    std::optional<QDateTime> lastUsedAt;

    static DeviceSession fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct UsagePoint {
    qint64 bytes = 0;
    static UsagePoint fromJson(const QJsonObject &o);
};

struct UsageReport {
    QString period = QStringLiteral("7d");
    qint64 totalBytes = 0;
    /// -1: no quota.
    qint64 quotaRemaining = -1;
    QString plan;
    QList<UsagePoint> series;

    static UsageReport fromJson(const QJsonObject &o);
    /// The report shown when there is nothing to show: the period asked for, no bytes.
    static UsageReport empty(const QString &period);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct UsageByNode {
    QString nodeId;
    QString hostname;
    QString region;
    qint64 bytesUp = 0;
    qint64 bytesDown = 0;

    static UsageByNode fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct LocationServer {
    QString id;
    QString host;
    QString hostname;
    qint64 score = 0;
    QString jurisdiction;
    bool trafficLogEnabled = false;

    static LocationServer fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct LocationCity {
    QString name;
    QList<LocationServer> servers;

    static LocationCity fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct LocationCountry {
    QString code;
    qint64 bestScore = 0;
    QList<LocationCity> cities;

    static LocationCountry fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct ReferredUser {
    QString email;
    std::optional<QDateTime> createdAt;
    QString rewardStatus;
    qint64 rewardAmount = 0;

    static ReferredUser fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct ReferralsInfo {
    QString referralCode;
    QList<ReferredUser> invited;
    qint64 invitedCount = 0;
    qint64 pendingRewards = 0;
    qint64 grantedRewards = 0;

    static ReferralsInfo fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

struct ReferralPreview {
    qint64 discountBps = 0;
    double discountPct = 0.0;

    static ReferralPreview fromJson(const QJsonObject &o);
    [[nodiscard]] QVariantMap toVariantMap() const;
};

/// The user's location choice; all six absent means automatic.
struct LocationSelection {
    std::optional<QString> country;
    std::optional<QString> city;
    std::optional<QString> server;
    std::optional<QString> entryCountry;
    std::optional<QString> entryCity;
    std::optional<QString> entryServer;

    [[nodiscard]] bool isEmpty() const;
    /// Keys "country", "city", "server", "entry_country", "entry_city", "entry_server", each
    /// only when set.
    [[nodiscard]] QJsonObject toJson() const;
    /// Each key an optional text; a present value of another type is a DecodeError.
    static LocationSelection fromJson(const QJsonObject &o);
    /// The same keys from QML; values that are not texts are ignored.
    static LocationSelection fromVariantMap(const QVariantMap &map);
    [[nodiscard]] QVariantMap toVariantMap() const;
    bool operator==(const LocationSelection &) const = default;
};

/// Where a host sits in the locations list.
struct LocationPath {
    LocationCountry country;
    LocationCity city;
    LocationServer server;
    [[nodiscard]] QVariantMap toVariantMap() const;
};

/// Reads a list member ("devices", "sessions", ...): absent or null gives an empty list; an
/// element that is not an object fails the whole list.
template <typename T> QList<T> readObjectList(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    QList<T> out;
    if (v.isUndefined() || v.isNull())
        return out;
    if (!v.isArray())
        throw DecodeError(std::string("\"") + key + "\" is not a list");
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isObject())
            throw DecodeError(std::string("an element of \"") + key + "\" is not an object");
        out.append(T::fromJson(e.toObject()));
    }
    return out;
}

/// Wire reading rules shared by the records; each raises DecodeError on a wrong type.
namespace Wire {
[[nodiscard]] QString optText(const QJsonObject &o, const char *key, const QString &fallback = {});
[[nodiscard]] std::optional<QString> optTextOrNone(const QJsonObject &o, const char *key);
[[nodiscard]] bool optBool(const QJsonObject &o, const char *key, bool fallback = false);
/// Integers and fractions, truncated.
[[nodiscard]] qint64 optNumber(const QJsonObject &o, const char *key, qint64 fallback = 0);
[[nodiscard]] double optFraction(const QJsonObject &o, const char *key, double fallback = 0.0);
/// A fractional value is a type error.
[[nodiscard]] qint64 optInteger(const QJsonObject &o, const char *key, qint64 fallback = 0);
/// Strict ISO-8601: an unparsable text raises.
[[nodiscard]] QDateTime requiredDate(const QJsonObject &o, const char *key);
[[nodiscard]] std::optional<QDateTime> optDate(const QJsonObject &o, const char *key);
/// Lenient: an unparsable text gives none.
[[nodiscard]] std::optional<QDateTime> optLenientDate(const QJsonObject &o, const char *key);
[[nodiscard]] QDateTime parseIsoStrict(const QString &text);
[[nodiscard]] std::optional<QDateTime> parseIsoLenient(const QString &text);
} // namespace Wire
