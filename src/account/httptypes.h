#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

/// One HTTP request as the account API layer builds it.
struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// Bytes of the answer the network layer may hold ahead of its reader; 0: no bound. A
    /// streaming reader sets it, or a fast server fills memory before the first read.
    qint64 readBufferSize = 0;

    [[nodiscard]] bool hasHeader(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value);
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

/// How long and how large a response body may be once its headers are in.
struct BodyLimits {
    std::chrono::milliseconds time = std::chrono::seconds(15);
    qint64 bytes = 1024 * 1024;
};

/// A response whose status and headers have arrived; the body is read on demand, so a
/// long-lived stream stays open.
class HttpResponse {
public:
    HttpResponse() = default;
    explicit HttpResponse(std::shared_ptr<QNetworkReply> reply, BodyLimits limits = {});

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    /// The underlying reply, for streaming readers; none once its network manager deleted it.
    [[nodiscard]] QNetworkReply *reply() const { return m_alive.data(); }
    /// Waits for the whole body within the body limits (a Timeout client error past the time,
    /// an Other one past the size, the reply aborted). Raises a Cancelled client error when
    /// the reply goes first. Streaming readers read reply() instead, under rules of their own.
    QCoro::Task<QByteArray> readAll() const;

private:
    std::shared_ptr<QNetworkReply> m_reply;
    QPointer<QNetworkReply> m_alive;
    QUrl m_url;
    int m_status = 0;
    BodyLimits m_limits;
};

/// A failure of the HTTP layer itself: no usable response.
class HttpClientError : public std::runtime_error {
public:
    /// Cancelled: the client was shut down with the request open; nothing moves on from it.
    enum class Kind { Socket, Tls, Timeout, Redirect, Cancelled, Other };

    HttpClientError(QString message, QUrl url, Kind kind, bool requestSent);

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QUrl &url() const { return m_url; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    /// False only when the failure proves the request never left (connection refused, host not
    /// found, TLS handshake failed, proxy refused): otherwise the server may have acted on it.
    [[nodiscard]] bool requestSent() const { return m_requestSent; }

private:
    QString m_message;
    QUrl m_url;
    Kind m_kind;
    bool m_requestSent;
};

/// Anything that sends requests: the user-agent client or the failover client over it.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Resolves once status and headers arrived; raises HttpClientError on transport failure.
    virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;
};
