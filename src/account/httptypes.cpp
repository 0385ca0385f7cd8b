#include "httptypes.h"

#include "platform/timelimit.h"

#include <QCoroSignal>
#include <QNetworkRequest>

#include <optional>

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

HttpResponse::HttpResponse(std::shared_ptr<QNetworkReply> reply, BodyLimits limits)
    : m_reply(std::move(reply)), m_alive(m_reply.get()), m_url(m_reply->url()),
      m_status(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()),
      m_limits(limits)
{}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    return m_alive ? m_alive->rawHeader(name) : QByteArray();
}

namespace {
// Any step of a reply: more body, the reply over, or deleted by its network manager.
class ReplyMoved : public QObject {
    Q_OBJECT
public:
    explicit ReplyMoved(QNetworkReply *reply)
    {
        connect(reply, &QNetworkReply::readyRead, this, &ReplyMoved::moved);
        connect(reply, &QNetworkReply::finished, this, &ReplyMoved::moved);
        connect(reply, &QObject::destroyed, this, &ReplyMoved::moved);
    }
Q_SIGNALS:
    void moved();
};

// The body as it arrives, never holding much more than `maxBytes`: none (the reply aborted)
// once it is larger.
QCoro::Task<std::optional<QByteArray>> readUpTo(QPointer<QNetworkReply> reply, QUrl url,
                                                qint64 maxBytes)
{
    QByteArray body;
    while (reply) {
        body += reply->readAll();
        if (body.size() > maxBytes) {
            reply->abort();
            co_return std::nullopt;
        }
        if (reply->isFinished())
            co_return body;
        ReplyMoved moved(reply.data());
        co_await qCoro(&moved, &ReplyMoved::moved);
    }
    throw HttpClientError(QStringLiteral("request cancelled"), url,
                          HttpClientError::Kind::Cancelled, true);
}
} // namespace

QCoro::Task<QByteArray> HttpResponse::readAll() const
{
    if (!m_reply)
        co_return QByteArray();
    const auto keep = m_reply; // keeps the reply while waiting, as far as its manager lets it
    const QPointer<QNetworkReply> reply = m_alive;
    const QUrl url = m_url;
    const BodyLimits limits = m_limits;
    const auto tooLarge = [&] {
        return HttpClientError(
            QStringLiteral("response body larger than %1 bytes").arg(limits.bytes), url,
            HttpClientError::Kind::Other, true);
    };
    // A declared length past the limit is refused before anything is read.
    if (reply && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limits.bytes) {
        reply->abort();
        throw tooLarge();
    }
    auto reading = readUpTo(reply, url, limits.bytes);
    auto bounded = TimeLimit::within(std::move(reading), limits.time);
    std::optional<std::optional<QByteArray>> body = co_await std::move(bounded);
    if (!body) {
        if (reply)
            reply->abort();
        throw HttpClientError(
            QStringLiteral("response body timed out after %1 — check network / DNS")
                .arg(TimeLimit::text(limits.time)),
            url, HttpClientError::Kind::Timeout, true);
    }
    if (!*body)
        throw tooLarge();
    co_return std::move(**body);
}

HttpClientError::HttpClientError(QString message, QUrl url, Kind kind, bool requestSent)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)),
      m_url(std::move(url)), m_kind(kind), m_requestSent(requestSent)
{}

#include "httptypes.moc"
