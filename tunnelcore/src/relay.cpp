/*
 * Relays bytes both ways between an accepted client and its connected target on the hub's I/O
 * thread. Each Direction pairs a source and a destination socket with either a pipe for splice (on
 * Linux, when a pipe can be made) or a copy buffer. pump alternates between reading one chunk in
 * and writing all of it out, waits for readiness when an operation would block, and reposts itself
 * after a fixed number of rounds. EOF in one direction half-closes the other socket's sending
 * side; close runs once both directions have finished, or on any error.
 */
#include "relay.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kc {

namespace {
// Most bytes one splice read moves, and the pipe capacity requested.
constexpr size_t chunkSize = 1 << 20;
constexpr size_t copyBufferSize = 256 * 1024;
// Rounds per turn before yielding, so one busy stream cannot starve the others.
constexpr int roundsPerTurn = 32;
} // namespace

Relay::Relay(Hub &hub, asio::ip::tcp::socket client, asio::ip::tcp::socket target,
             std::unique_ptr<StreamCount> stream)
    : m_hub(hub), m_client(std::move(client)), m_target(std::move(target)),
      m_stream(std::move(stream))
{
    // The up direction carries client to target and counts as bytesUp; down is the reverse and
    // counts as bytesDown.
    m_up.from = &m_client;
    m_up.to = &m_target;
    m_up.counter = &hub.counters.bytesUp;
    m_down.from = &m_target;
    m_down.to = &m_client;
    m_down.counter = &hub.counters.bytesDown;
}

Relay::~Relay()
{
    // The pipes are closed only when the relay is destroyed, not in close().
    for (Direction *d : {&m_up, &m_down}) {
#ifdef __linux__
        if (d->pipeRead >= 0)
            ::close(d->pipeRead);
        if (d->pipeWrite >= 0)
            ::close(d->pipeWrite);
#endif
        (void)d;
    }
}

void Relay::setUp(Direction &d)
{
#ifdef __linux__
    int fds[2];
    // A non-blocking pipe keeps both splice calls from blocking; O_CLOEXEC keeps the descriptors
    // out of child processes.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        d.pipeRead = fds[0];
        d.pipeWrite = fds[1];
        // A larger pipe moves more per call; the system may refuse, which only costs speed.
        ::fcntl(d.pipeWrite, F_SETPIPE_SZ, static_cast<int>(chunkSize));
        d.useSplice = true;
        return;
    }
#endif
    d.buffer = std::make_unique<uint8_t[]>(copyBufferSize);
}

void Relay::start(const std::vector<uint8_t> &early)
{
    std::error_code ec;
    if (!early.empty()) {
        // Early bytes are written with a blocking write, before the sockets are switched to
        // non-blocking mode.
        asio::write(m_target, asio::buffer(early), ec);
        if (ec) {
            close();
            return;
        }
        Counters::add(*m_up.counter, early.size());
    }
    for (auto *s : {&m_client, &m_target}) {
        s->non_blocking(true, ec);
        s->set_option(asio::ip::tcp::no_delay(true), ec);
    }
    if (ec) {
        close();
        return;
    }
    setUp(m_up);
    setUp(m_down);
    // The relay is tracked only once both sockets are set up; untrack in an earlier close() just
    // erases nothing.
    m_hub.track(shared_from_this());
    pump(m_up);
    pump(m_down);
}

void Relay::close()
{
    if (m_closed)
        return;
    m_closed = true;
    std::error_code ec;
    m_client.close(ec);
    m_target.close(ec);
    m_stream.reset();
    m_hub.untrack(this);
}

// Half-close: when the client reaches EOF on up, the target's sending side is shut, and down keeps
// relaying until the target reaches EOF too.
void Relay::finish(Direction &d)
{
    d.finished = true;
    std::error_code ec;
    d.to->shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    if (m_up.finished && m_down.finished)
        close();
}

// Readiness waits rely on a single I/O thread: an edge that arrives after a would-block result is
// seen by the reactor only after the wait below has been queued.
void Relay::pump(Direction &d)
{
    if (m_closed || d.finished)
        return;
    auto self = shared_from_this();
    // The waits capture d by reference; d is a member of the relay that the captured self keeps
    // alive.
    auto waitFor = [&](asio::ip::tcp::socket &socket, asio::socket_base::wait_type type) {
        socket.async_wait(type, [self, &d](const std::error_code &ec) {
            if (!ec)
                self->pump(d);
        });
    };
    for (int round = 0; round < roundsPerTurn; ++round) {
        // The pending chunk is written out before anything new is read, so bytes leave in order;
        // after a partial write, the next round writes the rest.
        if (d.pending > 0) {
            size_t written = 0;
            bool wouldBlock = false;
            bool failed = false;
#ifdef __linux__
            if (d.useSplice) {
                // Moves up to the pending bytes from the pipe to the destination socket.
                const ssize_t n = ::splice(d.pipeRead, nullptr, d.to->native_handle(), nullptr,
                                           d.pending, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
                if (n > 0)
                    written = static_cast<size_t>(n);
                else if (n < 0 && errno == EAGAIN)
                    wouldBlock = true;
                else if (!(n < 0 && errno == EINTR))
                    failed = true;
            } else
#endif
            {
                std::error_code ec;
                written = d.to->write_some(asio::buffer(d.buffer.get() + d.offset, d.pending), ec);
                wouldBlock = ec == asio::error::would_block || ec == asio::error::try_again;
                failed = ec && !wouldBlock && ec != asio::error::interrupted;
            }
            if (failed) {
                close();
                return;
            }
            if (wouldBlock) {
                waitFor(*d.to, asio::socket_base::wait_write);
                return;
            }
            // offset is used only by the copy path; with splice, the pipe keeps its own position.
            d.pending -= written;
            d.offset += written;
            d.moved = true;
            Counters::add(*d.counter, written);
            continue;
        }

        size_t read = 0;
        bool wouldBlock = false;
        bool failed = false;
        bool eof = false;
#ifdef __linux__
        if (d.useSplice) {
            // EINVAL before this direction has moved any data switches it to copying; once data
            // has moved, EINVAL counts as a failure.
            const ssize_t n = ::splice(d.from->native_handle(), nullptr, d.pipeWrite, nullptr,
                                       chunkSize, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
            if (n > 0)
                read = static_cast<size_t>(n);
            else if (n == 0)
                eof = true;
            else if (errno == EAGAIN)
                wouldBlock = true;
            else if (errno == EINVAL && !d.moved) {
                // splice() unsupported for this pair: fall back to copying.
                d.useSplice = false;
                d.buffer = std::make_unique<uint8_t[]>(copyBufferSize);
                continue;
            } else if (errno != EINTR)
                failed = true;
        } else
#endif
        {
            std::error_code ec;
            read = d.from->read_some(asio::buffer(d.buffer.get(), copyBufferSize), ec);
            eof = ec == asio::error::eof;
            wouldBlock = ec == asio::error::would_block || ec == asio::error::try_again;
            failed = ec && !eof && !wouldBlock && ec != asio::error::interrupted;
            // A freshly read chunk always starts at the beginning of the buffer.
            d.offset = 0;
        }
        if (failed) {
            close();
            return;
        }
        if (eof) {
            finish(d);
            return;
        }
        if (wouldBlock) {
            waitFor(*d.from, asio::socket_base::wait_read);
            return;
        }
        // An interrupted read leaves read at 0, so the next round simply reads again.
        d.pending = read;
    }
    // After roundsPerTurn rounds without blocking, pumping this direction is reposted so that
    // other handlers can run first.
    asio::post(m_hub.io, [self, &d] { self->pump(d); });
}

} // namespace kc
