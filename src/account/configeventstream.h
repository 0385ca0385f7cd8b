#pragma once

#include "httptypes.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <memory>

/// The configuration event stream: one subscription, nothing sent until `listen()`. Emits the
/// name of each "event:" line, then at most one failure, then `closed()` exactly once.
class ConfigEventStream : public QObject {
    Q_OBJECT
public:
    /// `owner` keeps the transport alive while the stream and its request exist.
    ConfigEventStream(HttpTransport *transport, HttpRequest request, QObject *parent = nullptr,
                      std::shared_ptr<const void> owner = {});
    ~ConfigEventStream() override;

    /// Sends the request; only the first call does anything.
    void listen();
    /// Stops reading and drops the connection; no signal follows.
    void cancel();
    [[nodiscard]] bool isListening() const { return m_listening; }

    /// Splits strict UTF-8 text into lines (LF, CR LF or CR) and returns the trimmed rest of
    /// each "event:" line. `pending` keeps an unfinished last line between chunks; false when
    /// the bytes are not valid UTF-8.
    static bool takeEvents(QByteArray &pending, const QByteArray &chunk, bool atEnd,
                           QStringList &events);

Q_SIGNALS:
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
    HttpResponse m_response;
    QByteArray m_pending;
    bool m_listening = false;
    bool m_done = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
