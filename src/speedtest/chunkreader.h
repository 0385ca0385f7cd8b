#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <optional>

/// One measurement connection: its reads, writes and waits. The bytes not yet read stay in the
/// socket's own buffer; one coroutine waits at a time, woken once per socket event. After
/// takeStream() every arriving chunk is read into one reused buffer, counted and dropped.
/// Destroying the reader destroys the connection.
class ChunkReader : public QObject {
    Q_OBJECT
public:
    ChunkReader();
    ~ChunkReader() override;

    [[nodiscard]] QTcpSocket *socket() { return &m_socket; }

    /// Connects within `limit`; raises the connection's failure or the time-out.
    QCoro::Task<void> connectTo(QString host, quint16 port, std::chrono::milliseconds limit);

    /// Exactly n bytes, or none when the peer closed first; raises the connection's failure, or
    /// the time-out when `limit` passes first.
    QCoro::Task<std::optional<QByteArray>> readExact(qint64 n, std::chrono::milliseconds limit);

    /// Queues `bytes` (shared, not copied) and hands everything queued to the system.
    QCoro::Task<void> send(QByteArray bytes, std::chrono::milliseconds limit);
    /// Waits until everything queued has been handed to the system (through bytesWritten).
    QCoro::Task<void> flush(std::chrono::milliseconds limit);

    /// From now on every chunk goes to `onChunk` as its length (the bytes are dropped) and the
    /// end to `onEnd` (with the failure text, none when the peer closed). Bytes read before are
    /// delivered as one chunk in a following turn of the event loop; an end seen before, too.
    void takeStream(std::function<void(qint64)> onChunk,
                    std::function<void(std::optional<QString>)> onEnd);
    /// Stops the taken stream's deliveries.
    void cancelStream();

    /// Waits until `done()` holds or `limit` passes; false on the limit. Woken by every socket
    /// event and by wake().
    QCoro::Task<bool> waitUntil(std::function<bool()> done, std::chrono::milliseconds limit);
    /// Wakes the waiting coroutine (in a following turn of the event loop).
    void wake();

    [[nodiscard]] bool peerClosed() const { return m_done; }
    [[nodiscard]] const std::optional<QString> &failure() const { return m_error; }

    /// The time-out failure's text.
    [[nodiscard]] static QString timedOut(std::chrono::milliseconds limit);

private:
    struct Wait {
        ChunkReader *reader;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { reader->m_waiter = handle; }
        void await_resume() const noexcept {}
    };

    void onReadyRead();
    void onEnded();
    void onError(QAbstractSocket::SocketError error);
    void drainInto();
    void raiseIfFailed() const;

    QTcpSocket m_socket;
    QTimer m_limit;
    bool m_limitPassed = false;
    std::coroutine_handle<> m_waiter;
    bool m_wakeQueued = false;
    bool m_done = false;
    std::optional<QString> m_error;

    bool m_streaming = false;
    std::function<void(qint64)> m_onChunk;
    std::function<void(std::optional<QString>)> m_onEnd;
    bool m_endDelivered = false;
    QByteArray m_chunk;
};
