#include "useragentclient.h"

#include "platform/timelimit.h"
#include "platform/useragent.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <cstring>
#include <utility>

namespace {

// Wakes its waiter whenever the reply moves on: headers in, the reply over or deleted.
class ReplyProgress : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void moved();
};

// The answer has begun once its own headers are in (a redirect's are not the answer: the
// reply goes on to its target) or the reply is over. Judged when each signal comes: the
// headers seen later may already be the next hop's.
QCoro::Task<void> untilAnswerBegins(QPointer<QNetworkReply> reply)
{
    ReplyProgress progress;
    bool begun = !reply || reply->isFinished();
    if (reply) {
        QNetworkReply *raw = reply.data();
        QObject::connect(raw, &QNetworkReply::metaDataChanged, &progress, [&begun, &progress, raw] {
            const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!status.isValid())
                return;
            if (status.toInt() / 100 == 3 && raw->hasRawHeader("Location"))
                return;
            begun = true;
            Q_EMIT progress.moved();
        });
        const auto over = [&begun, &progress] {
            begun = true;
            Q_EMIT progress.moved();
        };
        QObject::connect(raw, &QNetworkReply::finished, &progress, over);
        QObject::connect(raw, &QObject::destroyed, &progress, over);
    }
    while (!begun)
        co_await qCoro(&progress, &ReplyProgress::moved);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

HttpClientError::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return HttpClientError::Kind::Tls;
    case QNetworkReply::TimeoutError:
        return HttpClientError::Kind::Timeout;
    case QNetworkReply::OperationCanceledError:
        return HttpClientError::Kind::Cancelled;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpClientError::Kind::Socket;
    default:
        return HttpClientError::Kind::Other;
    }
}

// The failures that prove nothing reached the server. Any other one (a time-out, a dropped
// connection, an unknown error) may have come after the server read the request.
bool provenUnsent(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return true;
    default:
        return false;
    }
}

// A request body that cannot be rewound. Qt silently sends a request again when a kept-alive
// connection drops before the answer; for a sign-up, a refresh or a hand-off exchange that
// second run would spend the one-time token or create a second account. With this body the
// repeat fails instead, and the caller sees an error after sending.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] qint64 bytesAvailable() const override
    {
        return m_data.size() - m_read + QIODevice::bytesAvailable();
    }
    [[nodiscard]] bool atEnd() const override
    {
        return m_read >= m_data.size() && QIODevice::bytesAvailable() == 0;
    }
    bool reset() override { return false; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_data.size() - m_read);
        std::memcpy(out, m_data.constData() + m_read, static_cast<size_t>(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// Methods whose second run is harmless; every other body goes through a one-shot device.
bool repeatable(const QByteArray &method)
{
    return method == "GET" || method == "PUT" || method == "DELETE" || method == "HEAD";
}

} // namespace

UserAgentClient::UserAgentClient(QNetworkAccessManager *network,
                                 std::chrono::milliseconds headerLimit, BodyLimits bodyLimits)
    : m_headerLimit(headerLimit), m_bodyLimits(bodyLimits)
{
    if (!network) {
        m_own = std::make_unique<QNetworkAccessManager>();
        network = m_own.get();
    }
    m_network = network;
}

UserAgentClient::~UserAgentClient() = default;

QCoro::Task<HttpResponse> UserAgentClient::send(HttpRequest request)
{
    if (!request.hasHeader("User-Agent"))
        request.setHeader("User-Agent", UserAgent::value().toUtf8());
    if (m_cancelled)
        throw HttpClientError(QStringLiteral("request cancelled"), request.url,
                              HttpClientError::Kind::Cancelled, false);
    if (!m_network)
        throw HttpClientError(QStringLiteral("no network"), request.url,
                              HttpClientError::Kind::Other, false);

    QNetworkRequest req(request.url);
    for (const auto &[name, value] : std::as_const(request.headers))
        req.setRawHeader(name, value);
    req.setMaximumRedirectsAllowed(5);
    const bool authorised = request.hasHeader("Authorization");
    // A bearer token goes only to the origin it was meant for.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     authorised ? QNetworkRequest::UserVerifiedRedirectPolicy
                                : QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply *created = nullptr;
    if (request.method == "GET" && request.body.isEmpty()) {
        created = m_network->get(req);
    } else if (!repeatable(request.method) && !request.body.isEmpty()) {
        req.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *body = new OneShotBody(request.body);
        created = m_network->sendCustomRequest(req, request.method, body);
        body->setParent(created);
    } else {
        created = m_network->sendCustomRequest(req, request.method, request.body);
    }
    if (request.readBufferSize > 0)
        created->setReadBufferSize(request.readBufferSize);
    // The reply is its network manager's child: the manager may delete it first.
    const QPointer<QNetworkReply> alive(created);
    std::shared_ptr<QNetworkReply> reply(created, [alive](QNetworkReply *) {
        if (alive)
            alive->deleteLater();
    });
    m_open.removeAll(nullptr);
    m_open.append(created);

    QObject redirects; // the redirect check's scope: it reads this frame's locals
    bool refusedRedirect = false;
    QUrl refusedTarget;
    QNetworkReply *raw = reply.get();
    if (authorised) {
        QObject::connect(raw, &QNetworkReply::redirected, &redirects, [&, raw](const QUrl &target) {
            if (sameOrigin(target, request.url)) {
                Q_EMIT raw->redirectAllowed();
                return;
            }
            refusedRedirect = true;
            refusedTarget = target;
            raw->abort();
        });
    }
    auto waiting = TimeLimit::within(untilAnswerBegins(alive), m_headerLimit);
    const bool inTime = co_await std::move(waiting);
    if (!alive)
        throw HttpClientError(QStringLiteral("request cancelled"), request.url,
                              HttpClientError::Kind::Cancelled, true);
    QObject::disconnect(raw, nullptr, &redirects, nullptr);

    if (!inTime) {
        raw->abort();
        // The server may have read it all and still be working on it.
        throw HttpClientError(QString::fromUtf8(timeoutMessage), request.url,
                              HttpClientError::Kind::Timeout, true);
    }
    if (refusedRedirect) {
        throw HttpClientError(
            QStringLiteral("redirect to another origin refused: %1")
                .arg(refusedTarget.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
            request.url, HttpClientError::Kind::Redirect, true);
    }
    if (!raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        // No response at all: a transport failure.
        throw HttpClientError(raw->errorString(), request.url, kindOf(raw->error()),
                              !provenUnsent(raw->error()));
    }
    co_return HttpResponse(reply, m_bodyLimits);
}

void UserAgentClient::cancelAll()
{
    m_cancelled = true;
    const QList<QPointer<QNetworkReply>> open = std::exchange(m_open, {});
    for (const QPointer<QNetworkReply> &reply : open)
        if (reply)
            reply->abort();
}

#include "useragentclient.moc"
