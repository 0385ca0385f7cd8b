#pragma once

#include "httptypes.h"

#include <QString>
#include <stdexcept>

/// A failure of the account API with a short code ("email_taken") or "HTTP {status}: {body}".
class ApiException : public std::runtime_error {
public:
    ApiException(QString message, int statusCode);
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    /// "ApiException({statusCode}): {message}"
    [[nodiscard]] QString toString() const;

private:
    QString m_message;
    int m_statusCode;
};

/// A sign-in failure with a short code ("invalid_credentials") and the status.
class AuthException : public std::runtime_error {
public:
    AuthException(QString code, int statusCode);
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    /// "AuthException({code}, {statusCode})"
    [[nodiscard]] QString toString() const;

private:
    QString m_code;
    int m_statusCode;
};

/// Returns for 2xx; otherwise raises ApiException("HTTP {status}: {body}", status).
QCoro::Task<void> ensureOk(const HttpResponse &response);

/// The same check on a status and body already read.
void ensureOk(int status, const QByteArray &body);
