#pragma once

#include "hub.h"

#include <memory>
#include <vector>

namespace kc {

// Relays both directions between a SOCKS client and its target until both sides have closed,
// counting the bytes delivered. On Linux the data moves through a pipe with splice(), so it
// never enters user space; elsewhere (or when splice refuses) through one large buffer per
// direction, allocated once.
class Relay : public Closable, public std::enable_shared_from_this<Relay> {
public:
    Relay(Hub &hub, asio::ip::tcp::socket client, asio::ip::tcp::socket target,
          std::unique_ptr<StreamCount> stream);
    ~Relay() override;

    // early: bytes the client sent after its request, handed to the target first.
    void start(const std::vector<uint8_t> &early);
    void close() override;

private:
    struct Direction {
        asio::ip::tcp::socket *from = nullptr;
        asio::ip::tcp::socket *to = nullptr;
        std::atomic<uint64_t> *counter = nullptr;
        int pipeRead = -1;
        int pipeWrite = -1;
        bool useSplice = false;
        size_t pending = 0; // bytes read but not yet written
        size_t offset = 0;  // copy path: start of the pending bytes in buffer
        std::unique_ptr<uint8_t[]> buffer;
        bool finished = false;
        bool moved = false;
    };

    void setUp(Direction &d);
    void pump(Direction &d);
    void finish(Direction &d);

    Hub &m_hub;
    asio::ip::tcp::socket m_client;
    asio::ip::tcp::socket m_target;
    Direction m_up;
    Direction m_down;
    std::unique_ptr<StreamCount> m_stream;
    bool m_closed = false;
};

} // namespace kc
