/*
 * Serves the in-core speed-test exchange on one client socket. start copies any bytes that came
 * with the SOCKS request into the 4-byte header and reads the rest; onHeader then arms a deadline
 * on m_timer and hands off to sendData, receive or echo according to the kind. Every async handler
 * captures shared_from_this and checks m_state, which moves from Header to Running, to Answering
 * (upload only), to Draining and finally to Closed, so a completion that arrives after the state
 * has moved on does nothing. When the deadline or an m_faults setting ends the exchange,
 * endExchange half-closes the socket and drain waits for the client to close, while discard
 * swallows input when no answer is to be given.
 */
#include "measurement.h"

#include <cstring>
#include <mutex>

namespace kc {

namespace {

// Each download write takes a slice of this 1 MiB block, starting from its first byte, so the
// content repeats across writes.
constexpr size_t downloadBlock = 1 << 20;
// Read size for upload and echo; a download only reads while draining or discarding, so it gets a
// 64 KiB buffer instead.
constexpr size_t receiveBuffer = 256 * 1024;
// A client that has not delivered all 4 header bytes within this time is closed by the wait that
// start arms.
constexpr auto headerLimit = std::chrono::seconds(10);
// After the exchange the client gets this long to read the rest and close.
constexpr auto drainLimit = std::chrono::seconds(10);

// One block of pseudo-random bytes shared by every download, made once.
const std::vector<uint8_t> &downloadData()
{
    // Function-local static: it is built on the first call, and every later call returns the same
    // vector.
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(downloadBlock);
        uint64_t x = 0x9E3779B97F4A7C15ull;
        for (auto &b : bytes) {
            // Shift-and-xor steps on a 64-bit state; each byte takes the low 8 bits, so the block
            // is the same on every run.
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            b = static_cast<uint8_t>(x);
        }
        return bytes;
    }();
    return data;
}

// A non-blocking write_some reports a full send buffer with either of these codes, depending on
// the platform.
bool wouldBlock(const std::error_code &ec)
{
    return ec == asio::error::would_block || ec == asio::error::try_again;
}

} // namespace

// Exact text comparison with one literal; any other spelling of the host, or a name, does not
// match.
bool MeasurementSession::isMeasurementTarget(const std::string &host)
{
    return host == "198.18.0.1";
}

MeasurementSession::MeasurementSession(Hub &hub, asio::ip::tcp::socket client, Kind kind,
                                       std::unique_ptr<StreamCount> stream, Faults faults)
    : m_hub(hub), m_socket(std::move(client)), m_timer(hub.io), m_kind(kind),
      m_stream(std::move(stream)), m_faults(std::move(faults)), m_pace(hub.io)
{}

void MeasurementSession::start(const std::vector<uint8_t> &early)
{
    // The hub holds only a weak reference, so it can close this session when the session stops;
    // the shared pointers captured by pending handlers are what keep it alive.
    m_hub.track(shared_from_this());
    std::error_code ec;
    m_socket.set_option(asio::ip::tcp::no_delay(true), ec);
    m_buffer.resize(m_kind == Kind::Download ? 64 * 1024 : receiveBuffer);
    // The first bytes of early fill the header. For example, 6 early bytes put 4 in the header and
    // 2 in m_early, while 2 early bytes leave readHeader to fetch the other 2.
    const size_t take = std::min(early.size(), m_header.size());
    if (take > 0)
        std::memcpy(m_header.data(), early.data(), take);
    m_headerHave = take;
    Counters::add(m_hub.counters.bytesUp, take);
    // Data right behind the header is counted (upload) or answered (echo) like any other.
    m_early.assign(early.begin() + static_cast<std::ptrdiff_t>(take), early.end());
    Counters::add(m_hub.counters.bytesUp, m_early.size());
    // For an upload, the bytes behind the header already count toward the total that answerCount
    // reports.
    if (m_kind == Kind::Upload)
        m_received = m_early.size();
    // If this wait fires while still in Header, the client is closed; onHeader re-arms the same
    // timer, which aborts this wait, so a completed header is never closed by it.
    m_timer.expires_after(headerLimit);
    m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        if (!ec && self->m_state == State::Header)
            self->close();
    });
    if (m_headerHave == m_header.size())
        onHeader();
    else
        readHeader();
}

void MeasurementSession::close()
{
    // Several handlers can reach close after one of them already ran it; the state check turns the
    // later calls into no-ops.
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    std::error_code ec;
    // Cancelling and closing makes pending handlers complete with an error; they see Closed and
    // return. Resetting m_stream takes this stream out of the active count.
    m_timer.cancel();
    m_pace.cancel();
    m_socket.close(ec);
    m_stream.reset();
    m_hub.untrack(this);
}

void MeasurementSession::readHeader()
{
    // Reads only into the header slots still free, so bytes past the header stay in the socket for
    // the mode handler to read.
    m_socket.async_read_some(
        asio::buffer(m_header.data() + m_headerHave, m_header.size() - m_headerHave),
        [self = shared_from_this()](const std::error_code &ec, size_t n) {
            // EOF or any other error before the header is complete, or a state change made by the
            // header timer, closes the session.
            if (ec || self->m_state != State::Header) {
                self->close();
                return;
            }
            Counters::add(self->m_hub.counters.bytesUp, n);
            self->m_headerHave += n;
            if (self->m_headerHave < self->m_header.size())
                self->readHeader();
            else
                self->onHeader();
        });
}

void MeasurementSession::onHeader()
{
    // Only the first header byte is checked; bytes 2 and 3 are ignored.
    if (m_header[0] != 1) {
        close();
        return;
    }
    m_state = State::Running;
    m_started = std::chrono::steady_clock::now();
    // The second byte gives the duration, clamped to 1..30 seconds: 0 becomes 1, 45 becomes 30.
    // m_started is also where paced measures its rate from.
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(clampSeconds(m_header[1]));
    m_timer.expires_at(m_deadline);
    m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        if (ec || self->m_state != State::Running)
            return;
        // Stops a send or a read that is waiting; their handlers see the new state.
        std::error_code ignored;
        self->m_socket.cancel(ignored);
        self->endExchange();
    });
    switch (m_kind) {
    case Kind::Download:
        // A download fills the send buffer with synchronous write_some calls and waits for
        // writability only when one would block.
        m_socket.non_blocking(true);
        sendData();
        break;
    case Kind::Upload:
        receive();
        break;
    case Kind::Echo:
        // With either echo setting in m_faults, probe bytes that came early are dropped
        // unanswered; discard then sends the burst once, or nothing.
        if (m_faults.echoSilent || m_faults.echoBurst) {
            m_early.clear();
            discard();
            break;
        }
        if (m_early.empty()) {
            echo();
            break;
        }
        // Echo bytes that came with the request are answered first; echo() starts reading only
        // after that write completes.
        asio::async_write(m_socket, asio::buffer(m_early),
                          [self = shared_from_this()](const std::error_code &ec, size_t n) {
                              if (self->m_state != State::Running)
                                  return;
                              if (ec) {
                                  self->close();
                                  return;
                              }
                              Counters::add(self->m_hub.counters.bytesDown, n);
                              self->echo();
                          });
        break;
    }
}

void MeasurementSession::endExchange()
{
    m_pace.cancel();
    // An upload ends by answering its count; the other kinds half-close the send side, so the
    // client reads EOF after the last data, and then drain.
    if (m_kind == Kind::Upload) {
        answerCount();
        return;
    }
    std::error_code ec;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    drain();
}

void MeasurementSession::sendData()
{
    const auto &data = downloadData();
    // At most 64 writes per turn before posting, so timers and other sessions on the same
    // io_context get to run.
    for (int round = 0; round < 64; ++round) {
        if (m_state != State::Running)
            return;
        // The deadline handler cannot run while this loop runs, so the clock is checked here as
        // well; the exchange is ended directly and the deadline wait is cancelled.
        if (std::chrono::steady_clock::now() >= m_deadline) {
            m_timer.cancel();
            endExchange();
            return;
        }
        size_t want = data.size();
        // With a limit of, say, 3000000 bytes: the first two writes send up to 1048576 bytes each,
        // the third is trimmed to 902848 bytes, and the next round stalls.
        if (m_faults.downloadStallAfter) {
            const auto limit = static_cast<uint64_t>(*m_faults.downloadStallAfter);
            if (m_sent >= limit) {
                // Stalled: nothing more, and the connection stays open until the client goes.
                m_timer.cancel();
                discard();
                return;
            }
            want = std::min<uint64_t>(want, limit - m_sent);
        }
        // paced may shrink want; when it returns 0, it has already scheduled sendData again on
        // m_pace.
        want = paced(m_faults.downloadBitsPerSecond, m_sent, want, &MeasurementSession::sendData);
        if (want == 0)
            return;
        std::error_code ec;
        const size_t n = m_socket.write_some(asio::buffer(data.data(), want), ec);
        if (wouldBlock(ec)) {
            // When the send buffer is full, sending resumes once the socket is writable, unless
            // the state has changed by then.
            m_socket.async_wait(asio::socket_base::wait_write,
                                [self = shared_from_this()](const std::error_code &ec) {
                                    if (!ec && self->m_state == State::Running)
                                        self->sendData();
                                });
            return;
        }
        if (ec) {
            close();
            return;
        }
        m_sent += n;
        Counters::add(m_hub.counters.bytesDown, n);
    }
    asio::post(m_hub.io, [self = shared_from_this()] { self->sendData(); });
}

void MeasurementSession::receive()
{
    // The read size is capped by the pace, counting the bytes already received, early ones
    // included.
    const size_t want = paced(m_faults.uploadBitsPerSecond, m_received, m_buffer.size(),
                              &MeasurementSession::receive);
    if (want == 0)
        return;
    m_socket.async_read_some(asio::buffer(m_buffer.data(), want),
                             [self = shared_from_this()](const std::error_code &ec, size_t n) {
                                 if (self->m_state != State::Running)
                                     return;
                                 // EOF before the deadline means the client has finished sending:
                                 // the deadline wait is cancelled and the count is answered at
                                 // once.
                                 if (ec == asio::error::eof) {
                                     // The client stopped sending: answer now.
                                     self->m_timer.cancel();
                                     self->answerCount();
                                     return;
                                 }
                                 if (ec) {
                                     self->close();
                                     return;
                                 }
                                 self->m_received += n;
                                 Counters::add(self->m_hub.counters.bytesUp, n);
                                 self->receive();
                             });
}

void MeasurementSession::answerCount()
{
    m_pace.cancel();
    // When m_faults says no count is given, the client gets nothing and the input is read and
    // dropped until the client closes.
    if (m_faults.uploadNoCount) {
        m_state = State::Answering;
        discard();
        return;
    }
    m_state = State::Answering;
    const uint64_t count =
        m_faults.uploadCount ? static_cast<uint64_t>(*m_faults.uploadCount) : m_received;
    // Big-endian encoding: a count of 0x0102 is sent as six zero bytes followed by 01 02.
    for (int i = 0; i < 8; ++i)
        m_answer[i] = static_cast<uint8_t>(count >> (56 - 8 * i));
    // m_answer is a member, so the buffer stays valid until the write completes.
    asio::async_write(m_socket, asio::buffer(m_answer),
                      [self = shared_from_this()](const std::error_code &ec, size_t n) {
                          if (ec || self->m_state != State::Answering) {
                              self->close();
                              return;
                          }
                          Counters::add(self->m_hub.counters.bytesDown, n);
                          std::error_code ignored;
                          self->m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
                          self->drain();
                      });
}

void MeasurementSession::echo()
{
    // Each read is echoed in full before the next read starts, so there is at most one read or one
    // write in flight.
    m_socket.async_read_some(
        asio::buffer(m_buffer), [self = shared_from_this()](const std::error_code &ec, size_t n) {
            if (self->m_state != State::Running)
                return;
            if (ec) {
                self->close();
                return;
            }
            Counters::add(self->m_hub.counters.bytesUp, n);
            if (self->m_faults.echoCloseAfter) {
                // The limit is given in 8-byte probes: with echoCloseAfter 3 the cap is 24 bytes,
                // so after 16 bytes answered a 16-byte read is trimmed to 8.
                const uint64_t allowed = uint64_t(*self->m_faults.echoCloseAfter) * 8;
                n = std::min<uint64_t>(n, allowed - std::min(allowed, self->m_answered));
            }
            asio::async_write(self->m_socket, asio::buffer(self->m_buffer.data(), n),
                              [self](const std::error_code &ec, size_t n) {
                                  if (self->m_state != State::Running)
                                      return;
                                  if (ec) {
                                      self->close();
                                      return;
                                  }
                                  self->m_answered += n;
                                  Counters::add(self->m_hub.counters.bytesDown, n);
                                  // Once the cap is reached, the exchange ends early: the deadline
                                  // wait is cancelled, and endExchange half-closes and drains.
                                  if (self->m_faults.echoCloseAfter &&
                                      self->m_answered >=
                                          uint64_t(*self->m_faults.echoCloseAfter) * 8) {
                                      self->m_timer.cancel();
                                      self->endExchange();
                                      return;
                                  }
                                  self->echo();
                              });
        });
}

void MeasurementSession::discard()
{
    // The burst is sent only once, because m_answered is nonzero afterwards; every later call
    // takes the plain read-and-drop path below.
    if (m_kind == Kind::Echo && m_faults.echoBurst && m_answered == 0 &&
        m_state == State::Running) {
        // The first probe brings every answer at once; later probes get none.
        m_answered = uint64_t(*m_faults.echoBurst) * 8;
        // With echoBurst 5, this is 40 zero bytes, written after the first read completes.
        auto burst = std::make_shared<std::vector<uint8_t>>(m_answered, uint8_t(0));
        m_socket.async_read_some(asio::buffer(m_buffer), [self = shared_from_this(), burst](
                                                             const std::error_code &ec, size_t n) {
            if (self->m_state != State::Running)
                return;
            if (ec) {
                self->close();
                return;
            }
            Counters::add(self->m_hub.counters.bytesUp, n);
            asio::async_write(self->m_socket, asio::buffer(*burst),
                              [self, burst](const std::error_code &ec, size_t n) {
                                  if (self->m_state != State::Running)
                                      return;
                                  if (ec) {
                                      self->close();
                                      return;
                                  }
                                  Counters::add(self->m_hub.counters.bytesDown, n);
                                  self->discard();
                              });
        });
        return;
    }
    m_socket.async_read_some(
        asio::buffer(m_buffer), [self = shared_from_this()](const std::error_code &ec, size_t n) {
            // Aborted when the exchange moved on (its end drains instead).
            if (self->m_state == State::Closed || ec == asio::error::operation_aborted)
                return;
            if (ec) {
                self->close();
                return;
            }
            Counters::add(self->m_hub.counters.bytesUp, n);
            self->discard();
        });
}

size_t MeasurementSession::paced(std::optional<int64_t> bitsPerSecond, uint64_t done, size_t want,
                                 void (MeasurementSession::*then)())
{
    // The allowance is the total number of bytes since m_started: at 8000000 bits/s and 0.5 s
    // elapsed, 500000 bytes are allowed, so with 400000 done at most 100000 are returned.
    if (!bitsPerSecond)
        return want;
    using namespace std::chrono;
    const auto elapsed = duration_cast<microseconds>(steady_clock::now() - m_started).count();
    const auto allowed =
        static_cast<uint64_t>(double(*bitsPerSecond) / 8.0 * double(elapsed) / 1e6);
    if (allowed > done)
        return std::min<uint64_t>(want, allowed - done);
    // Back when the next slice is due, in steps of at most a few milliseconds.
    m_pace.expires_after(milliseconds(2));
    m_pace.async_wait([self = shared_from_this(), then](const std::error_code &ec) {
        if (!ec && self->m_state == State::Running)
            ((*self).*then)();
    });
    return 0;
}

// Reads and discards until the client closes, so that closing never resets a connection whose
// last answer the client has not read yet.
void MeasurementSession::drain()
{
    // Only the first call switches the state, restores blocking mode (a download set non-blocking)
    // and arms the drain limit; later calls just read again.
    if (m_state != State::Draining) {
        m_state = State::Draining;
        std::error_code ec;
        m_socket.non_blocking(false, ec);
        // Re-arming m_timer also aborts the deadline wait if it is still pending.
        m_timer.expires_after(drainLimit);
        m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
            if (!ec)
                self->close();
        });
    }
    m_socket.async_read_some(asio::buffer(m_buffer),
                             [self = shared_from_this()](const std::error_code &ec, size_t) {
                                 if (self->m_state != State::Draining)
                                     return;
                                 // EOF from the client, or any other error, closes the session; so
                                 // does the drain limit if the client does not close in time.
                                 if (ec) {
                                     self->close();
                                     return;
                                 }
                                 self->drain();
                             });
}

} // namespace kc
