#include "httptypes.h"

#include <QCoroSignal>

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
    : m_reply(std::move(reply)), m_alive(m_reply.get()), m_url(m_reply->url()),
      m_status(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
{}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    return m_alive ? m_alive->rawHeader(name) : QByteArray();
}

namespace {
// The end of a reply: finished, or deleted by its network manager.
class ReplyEnd : public QObject {
    Q_OBJECT
public:
    explicit ReplyEnd(QNetworkReply *reply)
    {
        connect(reply, &QNetworkReply::finished, this, &ReplyEnd::ended);
        connect(reply, &QObject::destroyed, this, &ReplyEnd::ended);
    }
Q_SIGNALS:
    void ended();
};
} // namespace

QCoro::Task<QByteArray> HttpResponse::readAll() const
{
    if (!m_reply)
        co_return QByteArray();
    const auto keep = m_reply; // keeps the reply while waiting, as far as its manager lets it
    const QPointer<QNetworkReply> reply = m_alive;
    const QUrl url = m_url;
    QByteArray body;
    while (reply) {
        body += reply->readAll();
        if (reply->isFinished())
            co_return body;
        ReplyEnd end(reply.data());
        co_await qCoro(&end, &ReplyEnd::ended);
    }
    throw HttpClientError(QStringLiteral("request cancelled"), url,
                          HttpClientError::Kind::Cancelled, true);
}

HttpClientError::HttpClientError(QString message, QUrl url, Kind kind, bool requestSent)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)),
      m_url(std::move(url)), m_kind(kind), m_requestSent(requestSent)
{}

#include "httptypes.moc"
