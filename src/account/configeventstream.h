#pragma once

#include "httptypes.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <memory>

/// The configuration event stream: one subscription, nothing sent until `listen()`. Emits
/// `opened()` once the server accepted it, the name of each "event:" line, then at most one
/// failure, then `closed()` exactly once.
class ConfigEventStream : public QObject {
    Q_OBJECT
public:
    /// `owner` keeps the transport alive while the stream and its request exist; a line longer
    /// than `lineLimit` bytes ends the stream.
    ConfigEventStream(HttpTransport *transport, HttpRequest request, qsizetype lineLimit,
                      QObject *parent = nullptr, std::shared_ptr<const void> owner = {});
    ~ConfigEventStream() override;

    /// Sends the request; only the first call does anything.
    void listen();
    /// Stops reading and drops the connection; no signal follows.
    void cancel();
    [[nodiscard]] bool isListening() const { return m_listening; }
    /// The server accepted it and it has not ended.
    [[nodiscard]] bool isOpen() const { return m_open && !m_done; }

    /// What ends a stream as a protocol error.
    enum class Fault { None, NotUtf8, LineTooLong };
    /// Splits strict UTF-8 text into lines (LF, CR LF or CR) and returns the trimmed rest of
    /// each "event:" line. `pending` keeps an unfinished last line between chunks (never more
    /// than `lineLimit` bytes); the events before a fault are returned.
    static Fault takeEvents(QByteArray &pending, const QByteArray &chunk, bool atEnd,
                            qsizetype lineLimit, QStringList &events);

Q_SIGNALS:
    void opened();
    void event(const QString &name);
    /// An AuthException "stream_unauthorized" (401, 403), an ApiException "stream_http", a
    /// transport failure or a malformed body.
    void failed(std::exception_ptr error);
    void closed();

private:
    QCoro::Task<void> run();
    void finish(std::exception_ptr error);

    HttpTransport *m_transport;
    std::shared_ptr<const void> m_owner;
    HttpRequest m_request;
    qsizetype m_lineLimit;
    HttpResponse m_response;
    QByteArray m_pending;
    bool m_listening = false;
    bool m_open = false;
    bool m_done = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
