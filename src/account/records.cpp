#include "records.h"

#include <cmath>

namespace {

QJsonValue member(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key));
}

bool absent(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull();
}

[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw DecodeError(std::string("\"") + key + "\" is not " + expected);
}

// A 64-bit integer of a truncated number; past that range the cast is undefined.
qint64 toInteger(double d, const char *key)
{
    if (!(d >= -0x1p63 && d < 0x1p63))
        wrongType(key, "a number in range");
    return static_cast<qint64>(d);
}

} // namespace

namespace Wire {

QString optText(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return fallback;
    if (!v.isString())
        wrongType(key, "a text");
    return v.toString();
}

std::optional<QString> optTextOrNone(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return std::nullopt;
    if (!v.isString())
        wrongType(key, "a text");
    return v.toString();
}

bool optBool(const QJsonObject &o, const char *key, bool fallback)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return fallback;
    if (!v.isBool())
        wrongType(key, "a boolean");
    return v.toBool();
}

double optFraction(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return fallback;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        wrongType(key, "a number");
    return v.toDouble();
}

qint64 optNumber(const QJsonObject &o, const char *key, qint64 fallback)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return fallback;
    return toInteger(std::trunc(optFraction(o, key, 0.0)), key);
}

qint64 optInteger(const QJsonObject &o, const char *key, qint64 fallback)
{
    const QJsonValue v = member(o, key);
    if (absent(v))
        return fallback;
    const double d = optFraction(o, key, 0.0);
    if (std::trunc(d) != d)
        wrongType(key, "an integer");
    return toInteger(d, key);
}

QDateTime parseIsoStrict(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        throw FormatError("not an ISO-8601 date: " + text.left(40).toStdString());
    return t;
}

std::optional<QDateTime> parseIsoLenient(const QString &text)
{
    try {
        return parseIsoStrict(text);
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

QDateTime requiredDate(const QJsonObject &o, const char *key)
{
    const QJsonValue v = member(o, key);
    if (!v.isString())
        wrongType(key, "a date text");
    return parseIsoStrict(v.toString());
}

std::optional<QDateTime> optDate(const QJsonObject &o, const char *key)
{
    const std::optional<QString> text = optTextOrNone(o, key);
    if (!text)
        return std::nullopt;
    return parseIsoStrict(*text);
}

std::optional<QDateTime> optLenientDate(const QJsonObject &o, const char *key)
{
    const std::optional<QString> text = optTextOrNone(o, key);
    if (!text)
        return std::nullopt;
    return parseIsoLenient(*text);
}

} // namespace Wire

using namespace Wire;

MeResponse MeResponse::fromJson(const QJsonObject &o)
{
    MeResponse r;
    r.accountId = requiredText(o, "account_id");
    r.accountNumber = optText(o, "account_number");
    r.hasPassphrase = optBool(o, "has_passphrase");
    r.hasPassword = optBool(o, "has_password");
    r.oauthProvider = optText(o, "oauth_provider");
    r.email = optText(o, "email");
    r.plan = optText(o, "plan", QStringLiteral("free"));
    r.emailVerified = optBool(o, "email_verified");
    r.deviceCount = optInteger(o, "device_count");
    return r;
}

QJsonObject MeResponse::toCacheJson() const
{
    return QJsonObject{{QStringLiteral("account_id"), accountId},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("plan"), plan},
                       {QStringLiteral("email_verified"), emailVerified},
                       {QStringLiteral("device_count"), deviceCount}};
}

QVariantMap MeResponse::toVariantMap() const
{
    return {{QStringLiteral("accountId"), accountId},
            {QStringLiteral("accountNumber"), accountNumber},
            {QStringLiteral("hasPassphrase"), hasPassphrase},
            {QStringLiteral("hasPassword"), hasPassword},
            {QStringLiteral("oauthProvider"), oauthProvider},
            {QStringLiteral("email"), email},
            {QStringLiteral("plan"), plan},
            {QStringLiteral("emailVerified"), emailVerified},
            {QStringLiteral("deviceCount"), deviceCount}};
}

TunnelDevice TunnelDevice::fromJson(const QJsonObject &o)
{
    TunnelDevice d;
    d.id = requiredText(o, "id");
    d.name = optText(o, "name");
    d.lastSeen = requiredDate(o, "last_seen");
    (void)requiredDate(o, "created_at");
    return d;
}

QVariantMap TunnelDevice::toVariantMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("lastSeen"), lastSeen}};
}

DeviceSession DeviceSession::fromJson(const QJsonObject &o)
{
    DeviceSession s;
    s.id = requiredText(o, "id");
    s.deviceLabel = optText(o, "device_label");
    s.ipAddress = optText(o, "ip_address");
    s.userAgent = optText(o, "user_agent");
    s.createdAt = requiredDate(o, "created_at");
    s.lastUsedAt = optDate(o, "last_used_at");
    (void)requiredDate(o, "expires_at");
    return s;
}

QVariantMap DeviceSession::toVariantMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("deviceLabel"), deviceLabel},
            {QStringLiteral("ipAddress"), ipAddress},
            {QStringLiteral("userAgent"), userAgent},
            {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("lastUsedAt"), lastUsedAt ? QVariant(*lastUsedAt) : QVariant()}};
}

UsagePoint UsagePoint::fromJson(const QJsonObject &o)
{
    UsagePoint p;
    p.bytes = optNumber(o, "bytes");
    (void)requiredDate(o, "ts");
    return p;
}

UsageReport UsageReport::fromJson(const QJsonObject &o)
{
    UsageReport r;
    r.period = optText(o, "period", QStringLiteral("7d"));
    r.totalBytes = optNumber(o, "total_bytes");
    r.quotaRemaining = optNumber(o, "quota_remaining", -1);
    r.plan = optText(o, "plan");
    r.series = readObjectList<UsagePoint>(o, "series");
    return r;
}

UsageReport UsageReport::empty(const QString &period)
{
    UsageReport r;
    r.period = period;
    return r;
}

QVariantMap UsageReport::toVariantMap() const
{
    QVariantList points;
    for (const UsagePoint &p : series)
        points.append(QVariantMap{{QStringLiteral("bytes"), p.bytes}});
    return {{QStringLiteral("period"), period},
            {QStringLiteral("totalBytes"), totalBytes},
            {QStringLiteral("quotaRemaining"), quotaRemaining},
            {QStringLiteral("plan"), plan},
            {QStringLiteral("series"), points}};
}

UsageByNode UsageByNode::fromJson(const QJsonObject &o)
{
    UsageByNode u;
    u.nodeId = optText(o, "node_id");
    u.hostname = optText(o, "hostname");
    u.region = optText(o, "region");
    u.bytesUp = optNumber(o, "bytes_up");
    u.bytesDown = optNumber(o, "bytes_down");
    (void)optNumber(o, "connections");
    const QString lastSeen = optText(o, "last_seen");
    if (!lastSeen.isEmpty())
        (void)parseIsoStrict(lastSeen);
    return u;
}

QVariantMap UsageByNode::toVariantMap() const
{
    return {{QStringLiteral("nodeId"), nodeId},
            {QStringLiteral("hostname"), hostname},
            {QStringLiteral("region"), region},
            {QStringLiteral("bytesUp"), bytesUp},
            {QStringLiteral("bytesDown"), bytesDown}};
}

ReferredUser ReferredUser::fromJson(const QJsonObject &o)
{
    ReferredUser u;
    u.email = optText(o, "email");
    u.createdAt = optLenientDate(o, "created_at");
    u.rewardStatus = optText(o, "reward_status");
    u.rewardAmount = optNumber(o, "reward_amount");
    (void)optBool(o, "email_verified");
    return u;
}

QVariantMap ReferredUser::toVariantMap() const
{
    return {{QStringLiteral("email"), email},
            {QStringLiteral("createdAt"), createdAt ? QVariant(*createdAt) : QVariant()},
            {QStringLiteral("rewardStatus"), rewardStatus},
            {QStringLiteral("rewardAmount"), rewardAmount}};
}

ReferralsInfo ReferralsInfo::fromJson(const QJsonObject &o)
{
    ReferralsInfo r;
    r.referralCode = optText(o, "referral_code");
    const QJsonValue invited = member(o, "invited");
    if (!absent(invited)) {
        if (!invited.isArray())
            wrongType("invited", "a list");
        for (const QJsonValue &e : invited.toArray())
            if (e.isObject())
                r.invited.append(ReferredUser::fromJson(e.toObject()));
    }
    r.invitedCount = optNumber(o, "invited_count");
    r.pendingRewards = optNumber(o, "pending_rewards");
    r.grantedRewards = optNumber(o, "granted_rewards");
    return r;
}

QVariantMap ReferralsInfo::toVariantMap() const
{
    QVariantList list;
    for (const ReferredUser &u : invited)
        list.append(u.toVariantMap());
    return {{QStringLiteral("referralCode"), referralCode},
            {QStringLiteral("invited"), list},
            {QStringLiteral("invitedCount"), invitedCount},
            {QStringLiteral("pendingRewards"), pendingRewards},
            {QStringLiteral("grantedRewards"), grantedRewards}};
}

ReferralPreview ReferralPreview::fromJson(const QJsonObject &o)
{
    ReferralPreview p;
    p.discountBps = optNumber(o, "discount_bps");
    p.discountPct = optFraction(o, "discount_pct");
    return p;
}

QVariantMap ReferralPreview::toVariantMap() const
{
    return {{QStringLiteral("discountBps"), discountBps},
            {QStringLiteral("discountPct"), discountPct}};
}
