#include "apierrors.h"

ApiException::ApiException(QString message, int statusCode)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)),
      m_statusCode(statusCode)
{}

QString ApiException::toString() const
{
    return QStringLiteral("ApiException(%1): %2").arg(m_statusCode).arg(m_message);
}

AuthException::AuthException(QString code, int statusCode)
    : std::runtime_error(code.toStdString()), m_code(std::move(code)), m_statusCode(statusCode)
{}

QString AuthException::toString() const
{
    return QStringLiteral("AuthException(%1, %2)").arg(m_code).arg(m_statusCode);
}

QCoro::Task<void> ensureOk(const HttpResponse &response)
{
    const int status = response.status();
    if (status >= 200 && status <= 299)
        co_return;
    const QByteArray body = co_await response.readAll();
    throw ApiException(QStringLiteral("HTTP %1: %2").arg(status).arg(QString::fromUtf8(body)),
                       status);
}

void ensureOk(int status, const QByteArray &body)
{
    if (status >= 200 && status <= 299)
        return;
    throw ApiException(QStringLiteral("HTTP %1: %2").arg(status).arg(QString::fromUtf8(body)),
                       status);
}
