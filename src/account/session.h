#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <stdexcept>

class Clock;

/// A 2xx body that is not what the endpoint promises (not an object, a required key missing
/// or of the wrong type): a type error.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A body or text that does not parse at all (not JSON, not a date): a format error.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An access token, its refresh token and when the access token stops being accepted.
struct Session {
    QString accessToken;
    QString refreshToken;
    QDateTime expiresAt;

    /// "access_token", "refresh_token" required texts; "expires_in" seconds (truncated), or
    /// 900 when absent or not a number.
    static Session fromJson(const QJsonObject &object, const Clock &clock);
    bool operator==(const Session &) const = default;
};

/// The body as an object; FormatError when it is not JSON, DecodeError when not an object.
QJsonObject decodeObject(const QByteArray &body);
/// A required text member, or DecodeError.
QString requiredText(const QJsonObject &object, const char *key);
