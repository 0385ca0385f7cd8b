#include "loopbackhttp.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackHttp::LoopbackHttp()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttp::onConnection);
}

QString LoopbackHttp::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(port());
}

void LoopbackHttp::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                Received r;
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                r.method = first.value(0);
                r.path = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        r.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                         lines[i].mid(colon + 1).trimmed());
                }
                if (m_answers.value(r.path).stallBody) {
                    // The body stays in the sender's buffers: it cannot finish sending.
                    m_received.append(r);
                    QObject::disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                    socket->setReadBufferSize(1);
                    return;
                }
                const qsizetype length = r.headers.value("content-length", "0").toLongLong();
                if (buffer->size() < end + 4 + length)
                    return;
                r.body = buffer->mid(end + 4, length);
                buffer->remove(0, end + 4 + length);
                m_received.append(r);

                const Answer a = m_answers.value(r.path, Answer{404, {}, "no such path"});
                if (a.dropAfterRequest) {
                    socket->abort();
                    return;
                }
                if (a.neverAnswer)
                    continue;
                QPointer<QTcpSocket> s(socket);
                QTimer::singleShot(a.headerDelayMs, this, [s, a] {
                    if (!s)
                        return;
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n";
                    for (const auto &[k, v] : a.headers)
                        head += k + ": " + v + "\r\n";
                    head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
                    s->write(head);
                    s->flush();
                    if (a.withholdBody)
                        return;
                    QTimer::singleShot(a.bodyDelayMs, s, [s, body = a.body] {
                        if (s)
                            s->write(body);
                    });
                });
            }
        });
    }
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

FullBacklog::FullBacklog()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    // Connections that are never accepted fill the queue; later ones are left hanging.
    for (int i = 0; i < 3; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        m_fillers.append(filler);
    }
}

FullBacklog::~FullBacklog()
{
    for (const int filler : std::as_const(m_fillers))
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

QString FullBacklog::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}
