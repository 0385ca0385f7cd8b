#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

#include <functional>

/// A tiny HTTP/1.1 server on 127.0.0.1 for transport tests: canned answers per path, delays,
/// and dropped connections, with every request it received recorded.
class LoopbackHttp : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int headerDelayMs = 0;         // wait before the status line
        int bodyDelayMs = 0;           // wait between headers and body
        bool dropAfterRequest = false; // read the request, then close without answering
        bool neverAnswer = false;      // read the request, then keep the connection silent
        bool stallBody = false;        // read the request line and headers, then stop reading
        bool withholdBody = false;     // send the headers, then never the body
    };
    struct Received {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };

    LoopbackHttp();
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QString base() const;
    void answer(const QByteArray &path, Answer a) { m_answers.insert(path, std::move(a)); }
    [[nodiscard]] const QList<Received> &received() const { return m_received; }

private:
    void onConnection();
    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QList<Received> m_received;
};

/// A loopback port with nothing listening: connections are refused.
quint16 closedPort();

/// A loopback port whose queue of connections is full and never taken: a new connection
/// neither succeeds nor fails, so nothing is ever sent to it.
class FullBacklog {
public:
    FullBacklog();
    ~FullBacklog();
    FullBacklog(const FullBacklog &) = delete;
    FullBacklog &operator=(const FullBacklog &) = delete;
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString base() const;

private:
    int m_listener = -1;
    QList<int> m_fillers;
    quint16 m_port = 0;
};
