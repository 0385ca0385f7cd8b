#pragma once

#include "faults.h"
#include "hub.h"

#include <chrono>
#include <memory>
#include <vector>

namespace kc {

// The speed-test service answered inside the core for CONNECTs to 198.18.0.1 ports 1 to 3.
// Every exchange starts with a 4-byte mode header from the client: 1, seconds (1..30), 0, 0.
//   port 1: the service sends data for the requested seconds, then closes;
//   port 2: the service counts what it receives for the requested seconds (or until the client
//           stops sending) and answers the count as an 8-byte big-endian integer;
//   port 3: the service echoes what it receives (8-byte probes) for the requested seconds.
class MeasurementSession : public Closable,
                           public std::enable_shared_from_this<MeasurementSession> {
public:
    enum class Kind { Download = 1, Upload = 2, Echo = 3 };

    static bool isMeasurementTarget(const std::string &host);
    static bool servesPort(uint16_t port) { return port >= 1 && port <= 3; }

    // faults: the measurement faults in force for this exchange (tunnelcore/README.md).
    MeasurementSession(Hub &hub, asio::ip::tcp::socket client, Kind kind,
                       std::unique_ptr<StreamCount> stream, Faults faults = {});

    // early: bytes that arrived together with the SOCKS request (the start of the header).
    void start(const std::vector<uint8_t> &early);
    void close() override;

    // Clamps the requested length the way the client does.
    static int clampSeconds(int requested)
    {
        return requested < 1 ? 1 : requested > 30 ? 30 : requested;
    }

private:
    enum class State { Header, Running, Answering, Draining, Closed };

    void readHeader();
    void onHeader();
    void sendData();
    void receive();
    void echo();
    void answerCount();
    void endExchange();
    void drain();
    // Reads and drops what arrives until the client closes, answering nothing.
    void discard();
    // The bytes the pace allows now (everything when unpaced); schedules `then` when none.
    size_t paced(std::optional<int64_t> bitsPerSecond, uint64_t done, size_t want,
                 void (MeasurementSession::*then)());

    Hub &m_hub;
    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_timer;
    Kind m_kind;
    State m_state = State::Header;
    std::array<uint8_t, 4> m_header{};
    size_t m_headerHave = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::vector<uint8_t> m_buffer;
    std::vector<uint8_t> m_early;
    std::array<uint8_t, 8> m_answer{};
    uint64_t m_received = 0;
    std::unique_ptr<StreamCount> m_stream;
    Faults m_faults;
    asio::steady_timer m_pace;
    std::chrono::steady_clock::time_point m_started;
    uint64_t m_sent = 0;     // download bytes sent
    uint64_t m_answered = 0; // echo bytes answered
};

} // namespace kc
