#include "session.h"

#include "platform/clock.h"

#include <QJsonDocument>
#include <cmath>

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
    const QJsonValue expires = object.value(QLatin1String("expires_in"));
    qint64 seconds = 900;
    // Only a value a 64-bit integer holds is converted; beyond that the cast is undefined.
    const double d = expires.isDouble() ? std::trunc(expires.toDouble()) : 0.0;
    if (expires.isDouble() && d >= -0x1p63 && d < 0x1p63)
        seconds = static_cast<qint64>(d);
    s.expiresAt = clock.now().addSecs(seconds);
    return s;
}
