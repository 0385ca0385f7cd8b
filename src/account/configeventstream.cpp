#include "configeventstream.h"

#include "apierrors.h"
#include "platform/detach.h"
#include "session.h"

#include <QStringDecoder>

ConfigEventStream::ConfigEventStream(HttpTransport *transport, HttpRequest request,
                                     qsizetype lineLimit, QObject *parent,
                                     std::shared_ptr<const void> owner)
    : QObject(parent), m_transport(transport), m_owner(std::move(owner)),
      m_request(std::move(request)), m_lineLimit(lineLimit)
{
    // The network layer holds no more than about a line ahead of the reader, from the start.
    m_request.readBufferSize = std::max<qint64>(m_lineLimit, 16 * 1024);
}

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

ConfigEventStream::Fault ConfigEventStream::takeEvents(QByteArray &pending, const QByteArray &chunk,
                                                       bool atEnd, qsizetype lineLimit,
                                                       QStringList &events)
{
    const auto emitLine = [&events](QByteArrayView bytes) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(bytes);
        if (decoder.hasError())
            return false;
        if (line.startsWith(QLatin1String("event:")))
            events.append(line.mid(6).trimmed());
        return true;
    };
    // `pending` holds no line end: only the new bytes are searched, and a line is measured
    // before it is kept, so a line without end costs no more than the limit.
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const char c = chunk.at(i);
        if (c != '\n' && c != '\r')
            continue;
        if (pending.size() + (i - start) > lineLimit)
            return Fault::LineTooLong;
        const QByteArrayView piece = QByteArrayView(chunk).sliced(start, i - start);
        bool ok;
        if (pending.isEmpty()) {
            ok = emitLine(piece);
        } else {
            pending.append(piece);
            ok = emitLine(pending);
            pending.clear();
        }
        if (!ok)
            return Fault::NotUtf8;
        start = i + 1;
    }
    if (pending.size() + (chunk.size() - start) > lineLimit)
        return Fault::LineTooLong;
    pending.append(QByteArrayView(chunk).sliced(start));
    if (atEnd && !pending.isEmpty()) {
        const bool ok = emitLine(pending);
        pending.clear();
        return ok ? Fault::None : Fault::NotUtf8;
    }
    return Fault::None;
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
    m_open = true;
    Q_EMIT opened();
    // A listener may have cancelled or destroyed us.
    if (!*alive || m_done)
        co_return;
    const auto read = [this, reply](bool atEnd) {
        QStringList names;
        const Fault fault = takeEvents(m_pending, reply->readAll(), atEnd, m_lineLimit, names);
        const std::shared_ptr<bool> guard = m_alive;
        for (const QString &name : std::as_const(names)) {
            Q_EMIT event(name);
            if (!*guard || m_done)
                return false;
        }
        if (fault == Fault::NotUtf8) {
            finish(std::make_exception_ptr(FormatError("event stream is not valid UTF-8")));
            return false;
        }
        if (fault == Fault::LineTooLong) {
            m_pending.clear();
            finish(std::make_exception_ptr(FormatError(
                QStringLiteral("a line longer than %1 bytes").arg(m_lineLimit).toStdString())));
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
