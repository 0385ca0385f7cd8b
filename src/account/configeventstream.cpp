#include "configeventstream.h"

#include "apierrors.h"
#include "platform/detach.h"
#include "session.h"

#include <QStringDecoder>

ConfigEventStream::ConfigEventStream(HttpTransport *transport, HttpRequest request, QObject *parent,
                                     std::shared_ptr<const void> owner)
    : QObject(parent), m_transport(transport), m_owner(std::move(owner)),
      m_request(std::move(request))
{}

ConfigEventStream::~ConfigEventStream()
{
    *m_alive = false;
    if (QNetworkReply *reply = m_response.reply())
        QObject::disconnect(reply, nullptr, this, nullptr);
}

void ConfigEventStream::listen()
{
    if (m_listening || m_done)
        return;
    m_listening = true;
    detach(run(), QStringLiteral("[account] configuration event stream"));
}

void ConfigEventStream::cancel()
{
    m_done = true;
    if (QNetworkReply *reply = m_response.reply()) {
        QObject::disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    m_response = HttpResponse();
}

void ConfigEventStream::finish(std::exception_ptr error)
{
    if (m_done)
        return;
    m_done = true;
    if (QNetworkReply *reply = m_response.reply())
        QObject::disconnect(reply, nullptr, this, nullptr);
    if (error)
        Q_EMIT failed(error);
    // A listener may have cancelled or destroyed us on the failure.
    Q_EMIT closed();
}

bool ConfigEventStream::takeEvents(QByteArray &pending, const QByteArray &chunk, bool atEnd,
                                   QStringList &events)
{
    pending += chunk;
    qsizetype start = 0;
    const auto emitLine = [&events](QByteArrayView bytes) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(bytes);
        if (decoder.hasError())
            return false;
        if (line.startsWith(QLatin1String("event:")))
            events.append(line.mid(6).trimmed());
        return true;
    };
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const char c = pending.at(i);
        if (c != '\n' && c != '\r')
            continue;
        if (!emitLine(QByteArrayView(pending).sliced(start, i - start)))
            return false;
        start = i + 1;
    }
    pending.remove(0, start);
    if (atEnd && !pending.isEmpty()) {
        const bool ok = emitLine(pending);
        pending.clear();
        return ok;
    }
    return true;
}

QCoro::Task<void> ConfigEventStream::run()
{
    const std::shared_ptr<bool> alive = m_alive;
    // The stream may go while the request is on its way; the transport must not.
    const std::shared_ptr<const void> owner = m_owner;
    HttpResponse response;
    try {
        HttpRequest request = m_request;
        response = co_await m_transport->send(std::move(request));
    } catch (...) {
        if (*alive && !m_done)
            finish(std::current_exception());
        co_return;
    }
    if (!*alive || m_done)
        co_return;
    m_response = response;
    const int status = response.status();
    if (status != 200) {
        if (status == 401 || status == 403)
            finish(std::make_exception_ptr(
                AuthException(QStringLiteral("stream_unauthorized"), status)));
        else
            finish(std::make_exception_ptr(ApiException(QStringLiteral("stream_http"), status)));
        co_return;
    }

    QNetworkReply *reply = response.reply();
    if (!reply) {
        finish(std::make_exception_ptr(HttpClientError(QStringLiteral("request cancelled"),
                                                       m_request.url,
                                                       HttpClientError::Kind::Cancelled, true)));
        co_return;
    }
    const auto read = [this, reply](bool atEnd) {
        QStringList names;
        const bool ok = takeEvents(m_pending, reply->readAll(), atEnd, names);
        const std::shared_ptr<bool> guard = m_alive;
        for (const QString &name : std::as_const(names)) {
            Q_EMIT event(name);
            if (!*guard || m_done)
                return false;
        }
        if (!ok) {
            finish(std::make_exception_ptr(FormatError("event stream is not valid UTF-8")));
            return false;
        }
        return true;
    };
    connect(reply, &QNetworkReply::readyRead, this, [read] { read(false); });
    const auto done = [this, reply, read] {
        if (!read(true))
            return;
        const QNetworkReply::NetworkError error = reply->error();
        if (error != QNetworkReply::NoError && error != QNetworkReply::OperationCanceledError &&
            error != QNetworkReply::RemoteHostClosedError)
            finish(std::make_exception_ptr(HttpClientError(reply->errorString(), reply->url(),
                                                           HttpClientError::Kind::Socket, true)));
        else
            finish(nullptr);
    };
    if (reply->isFinished()) {
        done();
        co_return;
    }
    connect(reply, &QNetworkReply::finished, this, done);
    if (reply->bytesAvailable() > 0)
        read(false);
}
