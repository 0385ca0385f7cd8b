/*
 * Implements the three measurement steps, each on its own connection to the measurement host, made
 * either directly or through the core's SOCKS5 listener. Every step opens its socket, sends a mode
 * header naming the seconds it wants, and then runs. Ping sends 8-byte timestamped probes and
 * waits for each echo. Download counts streamed bytes until a deadline or a silence limit. Upload
 * keeps writing one random block until its span ends, then reads the service's own byte count.
 * Both transfers share a Ticker that turns byte counts into periodic rate reports and tracks the
 * peak; all timing uses the settings clock's monotonic microseconds.
 */
#include "speedteststeps.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTimer>

#include <QtEndian>

#include <algorithm>
#include <coroutine>
#include <random>

using namespace std::chrono_literals;

namespace SpeedTestSteps {

namespace {

// Each upload write is one 64 KiB block, and every eighth write is a flush, so at most about 8 ×
// 64 KiB = 512 KiB is queued between flushes.
constexpr qint64 uploadBlock = 64 * 1024;
constexpr int writesPerFlush = 8;

// One turn of the event loop, so progress and the screen run between writes.
struct YieldOnce {
    // It is never ready, so every co_await suspends; resumption is queued as a zero-delay timer
    // and runs after the events already pending in the loop.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

std::chrono::milliseconds remaining(const QDeadlineTimer &deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
}

[[noreturn]] void connectFailed(int code)
{
    throw SpeedTestFailure(QStringLiteral("SOCKS5 CONNECT failed (rep=%1)").arg(code));
}

// Reads the rest of the reply by its address type, so no byte of it is taken as data.
QCoro::Task<void> readConnectReply(ChunkReader &reader, std::chrono::milliseconds limit)
{
    // One deadline covers every read of the reply, and later reads get only what earlier ones
    // left: a 10 s limit with 7 s spent on the head leaves 3 s for the rest.
    const QDeadlineTimer deadline(limit);
    const std::optional<QByteArray> head = co_await reader.readExact(4, limit);
    if (!head)
        connectFailed(-1);
    // In SOCKS5 the second byte is the reply code, 0 meaning success, and the fourth byte is the
    // type of the bound address.
    const int code = quint8(head->at(1));
    if (code != 0)
        connectFailed(code);
    qint64 rest = 0;
    // Type 1 is IPv4, type 4 is IPv6 and type 3 is a domain name after a length byte; a two-byte
    // port follows each, so an 11-character name leaves 11 + 2 = 13 bytes.
    switch (quint8(head->at(3))) {
    case 1:
        rest = 4 + 2;
        break;
    case 4:
        rest = 16 + 2;
        break;
    case 3: {
        const std::optional<QByteArray> length = co_await reader.readExact(1, remaining(deadline));
        if (!length)
            connectFailed(-1);
        rest = quint8(length->at(0)) + 2;
        break;
    }
    default:
        // A reply of no known form cannot be read past: treated as no reply.
        connectFailed(-1);
    }
    const std::optional<QByteArray> bound = co_await reader.readExact(rest, remaining(deadline));
    if (!bound)
        connectFailed(-1);
}

} // namespace

// An empty listen address connects straight to the measurement host under directConnectLimit; any
// other address goes through SOCKS5.
QCoro::Task<std::unique_ptr<ChunkReader>> _openTunnelSocket(QString socksListen, quint16 port,
                                                            SpeedTestSettings settings)
{
    if (!socksListen.isEmpty()) {
        std::unique_ptr<ChunkReader> reader = co_await _openViaSocks5(socksListen, port, settings);
        co_return reader;
    }
    auto reader = std::make_unique<ChunkReader>();
    co_await reader->connectTo(settings.measurementHost, port, settings.directConnectLimit);
    co_return reader;
}

QCoro::Task<std::unique_ptr<ChunkReader>> _openViaSocks5(QString socksListen, quint16 port,
                                                         SpeedTestSettings settings)
{
    const SocksListen listen = SocksListen::parse(socksListen);
    auto reader = std::make_unique<ChunkReader>();
    co_await reader->connectTo(listen.host, listen.port, settings.socksConnectLimit);

    // The greeting offers only the no-authentication method, and the two-byte answer must select
    // exactly that method.
    co_await reader->send(QByteArray("\x05\x01\x00", 3), settings.flushLimit);
    const std::optional<QByteArray> choice = co_await reader->readExact(2, settings.greetingLimit);
    if (!choice || *choice != QByteArray("\x05\x00", 2))
        throw SpeedTestFailure(QStringLiteral("SOCKS5 no-auth not accepted"));

    QByteArray request("\x05\x01\x00\x01", 4);
    // The host must be an IPv4 literal; address and port are written in network byte order, so
    // port 443 becomes the bytes 0x01 0xBB.
    const quint32 target = QHostAddress(settings.measurementHost).toIPv4Address();
    char address[4];
    qToBigEndian(target, address);
    request.append(address, 4);
    request.append(char(port >> 8)).append(char(port & 0xFF));
    co_await reader->send(request, settings.flushLimit);
    co_await readConnectReply(*reader, settings.connectReplyLimit);
    co_return reader;
}

// Only probes after the first count, so 13 probes give at most 12 round trips; an echo missing
// past probeLimit ends the loop, and the figures come from whatever was gathered.
QCoro::Task<Ping> _runPing(QString socksListen, SpeedTestSettings settings)
{
    std::unique_ptr<ChunkReader> reader =
        co_await _openTunnelSocket(socksListen, settings.echoPort, settings);
    co_await reader->send(_modeHeader(settings.pingSeconds), settings.flushLimit);
    Clock *clock = settings.clock;
    Ping ping;
    QByteArray probe(8, '\0');
    for (int i = 0; i < settings.probeCount; ++i) {
        qToLittleEndian<qint64>(clock->monotonicUs(), probe.data());
        const qint64 sent = clock->monotonicUs();
        co_await reader->send(probe, settings.flushLimit);
        const std::optional<QByteArray> answer = co_await reader->readExact(8, settings.probeLimit);
        if (!answer)
            break;
        const qint64 received = clock->monotonicUs();
        // The first probe only warms the path up.
        if (i > 0)
            ping.roundTripsMs.append(double(received - sent) / 1000.0);
        // Skipping the gap after the last probe saves one probeGap of idle time.
        if (i + 1 < settings.probeCount)
            co_await QCoro::sleepFor(settings.probeGap);
    }
    const SpeedTestMath::LatencyFigures figures = SpeedTestMath::latency(ping.roundTripsMs);
    ping.latencyMs = figures.latencyMs;
    ping.jitterMs = figures.jitterMs;
    co_return ping;
}

namespace {

// The rate of each interval of at least one tick, reported as it passes.
struct Ticker {
    const SpeedTestSettings &settings;
    Progress &onProgress;
    qint64 startUs;
    qint64 lastUs;
    qint64 bytesAtLast = 0;
    double peak = 0;

    Ticker(const SpeedTestSettings &s, Progress &p, qint64 now)
        : settings(s), onProgress(p), startUs(now), lastUs(now)
    {}

    // Reports only once tickInterval has passed since the last report, and rates only that
    // interval's bytes, while the fraction is the time since start over the span.
    void update(qint64 bytes, qint64 nowUs, std::chrono::milliseconds span)
    {
        // Microseconds are truncated to whole milliseconds first, so 249,999 µs still counts as
        // under a 250 ms interval.
        if ((nowUs - lastUs) / 1000 < settings.tickInterval.count())
            return;
        const double rate = SpeedTestMath::mbps(bytes - bytesAtLast, nowUs - lastUs);
        // The peak is the highest reported interval rate; a transfer shorter than one tick keeps a
        // peak of 0.
        peak = std::max(peak, rate);
        if (onProgress)
            onProgress(rate, SpeedTestMath::fraction((nowUs - startUs) / 1000, span.count()));
        lastUs = nowUs;
        bytesAtLast = bytes;
    }
};

} // namespace

QCoro::Task<Transfer> _runDownload(QString socksListen, Progress onProgress,
                                   SpeedTestSettings settings)
{
    std::unique_ptr<ChunkReader> reader =
        co_await _openTunnelSocket(socksListen, settings.downloadPort, settings);
    co_await reader->send(_modeHeader(settings.transferSeconds), settings.flushLimit);
    Clock *clock = settings.clock;
    const qint64 start = clock->monotonicUs();
    // Three times bound the download: the fraction reaches 1 at downloadSpan, the first chunk
    // after downloadDeadline stops the stream, and downloadLimit ends the wait if chunks stop
    // arriving.
    const qint64 deadline = start + qint64(settings.downloadDeadline.count()) * 1000;
    Ticker ticker(settings, onProgress, start);
    qint64 received = 0;
    bool finished = false;
    std::optional<QString> failure;
    ChunkReader *r = reader.get();
    reader->takeStream(
        [&](qint64 n) {
            received += n;
            const qint64 now = clock->monotonicUs();
            ticker.update(received, now, settings.downloadSpan);
            // The deadline is checked only when a chunk arrives; the chunk that crosses it is
            // still counted, and wake lets waitUntil see finished.
            if (now > deadline && !finished) {
                finished = true;
                r->cancelStream();
                r->wake();
            }
        },
        [&](std::optional<QString> error) {
            failure = std::move(error);
            finished = true;
        });
    // A silent connection ends at the limit with what it brought; that is no failure.
    co_await reader->waitUntil([&] { return finished; }, settings.downloadLimit);
    // Cancelled here as well, because the wait can also end at the limit while the stream is still
    // running.
    reader->cancelStream();
    if (failure)
        throw SpeedTestFailure(*failure);
    // All bytes are divided by the time up to now, so time spent waiting out a silent connection
    // lowers the average.
    const qint64 elapsed = clock->monotonicUs() - start;
    co_return Transfer{SpeedTestMath::mbps(received, elapsed), ticker.peak, received};
}

QCoro::Task<Transfer> _runUpload(QString socksListen, Progress onProgress,
                                 SpeedTestSettings settings)
{
    std::unique_ptr<ChunkReader> reader =
        co_await _openTunnelSocket(socksListen, settings.uploadPort, settings);
    co_await reader->send(_modeHeader(settings.transferSeconds), settings.flushLimit);

    // Made once and re-sent: the socket shares it rather than copying it.
    QByteArray block(uploadBlock, Qt::Uninitialized);
    std::minstd_rand random(std::random_device{}());
    for (char &byte : block)
        byte = char(random());

    Clock *clock = settings.clock;
    const qint64 start = clock->monotonicUs();
    const qint64 deadline = start + qint64(settings.uploadSpan.count()) * 1000;
    Ticker ticker(settings, onProgress, start);
    qint64 sent = 0;
    int writesSinceFlush = 0;
    QTcpSocket *socket = reader->socket();
    // The loop runs for uploadSpan by the clock, checks for a socket failure before each write and
    // stops early once the peer has closed.
    while (clock->monotonicUs() < deadline) {
        if (reader->failure())
            throw SpeedTestFailure(*reader->failure());
        if (reader->peerClosed())
            break;
        socket->write(block);
        // Seven writes out of eight only yield one event-loop turn; the eighth waits until queued
        // data is handed to the system.
        if (++writesSinceFlush < writesPerFlush) {
            const YieldOnce turn; // named: see platform/timelimit.h
            co_await turn;
        } else {
            co_await reader->flush(settings.flushLimit);
            writesSinceFlush = 0;
        }
        sent += uploadBlock;
        ticker.update(sent, clock->monotonicUs(), settings.uploadSpan);
    }
    co_await reader->flush(settings.flushLimit);

    std::optional<QByteArray> count;
    // The service answers with an 8-byte big-endian count of the bytes it received, and that count
    // replaces the client's count of queued bytes.
    try {
        count = co_await reader->readExact(8, settings.countLimit);
    } catch (const SpeedTestFailure &) {
        // No count in time: the client's own count stands. A broken connection fails.
        if (reader->failure())
            throw;
    }
    if (count)
        sent = qFromBigEndian<qint64>(count->constData());
    // The elapsed time runs until after the count was read, so the wait for the answer, up to
    // countLimit, is part of the divisor.
    const qint64 elapsed = clock->monotonicUs() - start;
    co_return Transfer{SpeedTestMath::mbps(sent, elapsed), ticker.peak, sent};
}

} // namespace SpeedTestSteps
