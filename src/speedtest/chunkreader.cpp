#include "chunkreader.h"

#include "platform/timelimit.h"
#include "speedtesttypes.h"

#include <QPointer>

#include <utility>

namespace {

// Room for what one read of a fast connection brings; allocated once per download.
constexpr qint64 chunkSize = 256 * 1024;

} // namespace

ChunkReader::ChunkReader()
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        m_limitPassed = true;
        wake();
    });
    connect(&m_socket, &QTcpSocket::connected, this, &ChunkReader::wake);
    connect(&m_socket, &QTcpSocket::readyRead, this, &ChunkReader::onReadyRead);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &ChunkReader::wake);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ChunkReader::onEnded);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &ChunkReader::onError);
}

ChunkReader::~ChunkReader()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

QString ChunkReader::timedOut(std::chrono::milliseconds limit)
{
    return QStringLiteral("timed out after %1").arg(TimeLimit::text(limit));
}

void ChunkReader::wake()
{
    if (m_wakeQueued)
        return;
    m_wakeQueued = true;
    // Resumed from the event loop, never inside one of the socket's signals: the coroutine
    // may destroy this reader and its socket.
    QTimer::singleShot(0, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_wakeQueued = false;
        if (auto handle = std::exchange(self->m_waiter, {}))
            handle.resume();
    });
}

QCoro::Task<bool> ChunkReader::waitUntil(std::function<bool()> done,
                                         std::chrono::milliseconds limit)
{
    m_limitPassed = false;
    m_limit.start(limit);
    while (!done()) {
        if (m_limitPassed)
            co_return false;
        Wait wait{this}; // named: a braced awaiter in a co_await statement is destroyed twice
        co_await wait;
    }
    m_limit.stop();
    co_return true;
}

void ChunkReader::raiseIfFailed() const
{
    if (m_error)
        throw SpeedTestFailure(*m_error);
}

QCoro::Task<void> ChunkReader::connectTo(QString host, quint16 port,
                                         std::chrono::milliseconds limit)
{
    m_socket.connectToHost(host, port);
    // Named: a lambda capturing by copy inside a co_await statement is miscompiled.
    const auto connectedOrFailed = [this] {
        return m_socket.state() == QAbstractSocket::ConnectedState || m_error;
    };
    const bool inTime = co_await waitUntil(connectedOrFailed, limit);
    if (!inTime) {
        m_socket.abort();
        throw SpeedTestFailure(timedOut(limit));
    }
    raiseIfFailed();
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

QCoro::Task<std::optional<QByteArray>> ChunkReader::readExact(qint64 n,
                                                              std::chrono::milliseconds limit)
{
    const auto arrived = [this, n] {
        return m_socket.bytesAvailable() >= n || m_error || m_done;
    };
    const bool inTime = co_await waitUntil(arrived, limit);
    if (m_socket.bytesAvailable() >= n)
        co_return m_socket.read(n);
    if (!inTime)
        throw SpeedTestFailure(timedOut(limit));
    raiseIfFailed();
    co_return std::nullopt;
}

QCoro::Task<void> ChunkReader::send(QByteArray bytes, std::chrono::milliseconds limit)
{
    // A peer that closed takes nothing more; the read that follows sees the end.
    if (!m_done && !m_error)
        m_socket.write(bytes);
    co_await flush(limit);
}

QCoro::Task<void> ChunkReader::flush(std::chrono::milliseconds limit)
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.flush();
    const auto handedOver = [this] {
        return m_socket.bytesToWrite() == 0 || m_error || m_done;
    };
    const bool inTime = co_await waitUntil(handedOver, limit);
    if (!inTime)
        throw SpeedTestFailure(timedOut(limit));
    raiseIfFailed();
}

void ChunkReader::takeStream(std::function<void(qint64)> onChunk,
                             std::function<void(std::optional<QString>)> onEnd)
{
    m_streaming = true;
    m_onChunk = std::move(onChunk);
    m_onEnd = std::move(onEnd);
    m_chunk.resize(chunkSize);
    if (m_socket.bytesAvailable() > 0 || m_done || m_error) {
        QTimer::singleShot(0, this, [this] {
            drainInto();
            if (m_done || m_error)
                onEnded();
        });
    }
}

void ChunkReader::cancelStream()
{
    m_onChunk = nullptr;
    m_onEnd = nullptr;
}

void ChunkReader::drainInto()
{
    while (m_onChunk) {
        const qint64 n = m_socket.read(m_chunk.data(), m_chunk.size());
        if (n <= 0)
            break;
        m_onChunk(n);
    }
}

void ChunkReader::onReadyRead()
{
    if (m_streaming)
        drainInto();
    else
        wake();
}

void ChunkReader::onEnded()
{
    m_done = true;
    if (m_streaming) {
        // What the socket still holds came before the end.
        drainInto();
        if (m_onEnd && !m_endDelivered) {
            m_endDelivered = true;
            auto onEnd = std::exchange(m_onEnd, nullptr);
            onEnd(m_error);
        }
    }
    wake();
}

void ChunkReader::onError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onEnded();
        return;
    }
    if (!m_error)
        m_error = m_socket.errorString();
    if (m_streaming) {
        onEnded();
        return;
    }
    wake();
}
