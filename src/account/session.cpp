#include "session.h"

#include "platform/clock.h"
#include "platform/wholenumber.h"

#include <QJsonDocument>
#include <algorithm>

QJsonObject decodeObject(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw FormatError("response body is not JSON");
    if (!doc.isObject())
        throw DecodeError("response body is not a JSON object");
    return doc.object();
}

QString requiredText(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isString())
        throw DecodeError(std::string("missing or non-text \"") + key + "\"");
    return v.toString();
}

Session Session::fromJson(const QJsonObject &object, const Clock &clock)
{
    Session s;
    s.accessToken = requiredText(object, "access_token");
    s.refreshToken = requiredText(object, "refresh_token");
    // Beyond a year the expiry would soon be no valid time at all; the token is refreshed then.
    constexpr qint64 longestLifetime = 366 * 86400;
    const std::optional<qint64> seconds =
        WholeNumber::truncatedFromJson(object.value(QLatin1String("expires_in")));
    s.expiresAt = clock.now().addSecs(std::min(seconds.value_or(900), longestLifetime));
    return s;
}
