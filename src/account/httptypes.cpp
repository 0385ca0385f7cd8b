#include "httptypes.h"

#include <QCoroNetworkReply>

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

HttpResponse::HttpResponse(std::shared_ptr<QNetworkReply> reply)
    : m_reply(std::move(reply)),
      m_status(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
{}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    return m_reply ? m_reply->rawHeader(name) : QByteArray();
}

QCoro::Task<QByteArray> HttpResponse::readAll() const
{
    if (!m_reply)
        co_return QByteArray();
    auto reply = m_reply; // keeps the reply alive while waiting
    QByteArray body = reply->readAll();
    while (!reply->isFinished()) {
        co_await qCoro(reply.get()).waitForFinished(std::chrono::milliseconds(-1));
        body += reply->readAll();
    }
    co_return body;
}

HttpClientError::HttpClientError(QString message, QUrl url, Kind kind, bool requestSent)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)),
      m_url(std::move(url)), m_kind(kind), m_requestSent(requestSent)
{}
