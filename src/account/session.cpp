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
    if (expires.isDouble() && std::isfinite(expires.toDouble()))
        seconds = static_cast<qint64>(std::trunc(expires.toDouble()));
    s.expiresAt = clock.now().addSecs(seconds);
    return s;
}
