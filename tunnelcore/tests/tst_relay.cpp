// The SOCKS5 relay and the measurement service behind the core's listener.
#include "coretest.h"
#include "loopback.h"

#include <sys/socket.h>

#include <random>

using nlohmann::json;

namespace {

std::vector<uint8_t> randomBytes(size_t n)
{
    // The fixed seed 7 makes the payload the same on every call and every run.
    std::mt19937 gen(7);
    std::vector<uint8_t> data(n);
    for (auto &b : data)
        b = static_cast<uint8_t>(gen());
    return data;
}

} // namespace

TEST_F(CoreTest, RelayCarriesDataToEveryAddressForm)
{
    loopback::EchoServer echo4("127.0.0.1");
    loopback::EchoServer echo6("::1");
    const std::string proxy = startProxy();
    struct Case {
        int addressType;
        const char *host;
        uint16_t port;
    };
    // SOCKS5 address types: 1 for IPv4, 4 for IPv6 and 3 for a name. The name case targets the
    // IPv4 echo's port.
    const std::vector<Case> cases = {
        {1, "127.0.0.1", echo4.port()},
        {4, "::1", echo6.port()},
        {3, "localhost", echo4.port()},
    };
    // 3 << 20 gives 3,145,728 bytes per case.
    const auto payload = randomBytes(3 << 20);
    uint64_t expected = 0;
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.host);
        const auto reply = loopback::socksConnect(proxy, tc.addressType, tc.host, tc.port);
        ASSERT_EQ(reply.code, 0);
        // Exactly one stream may be active, so each earlier case's relay must already be gone.
        EXPECT_EQ(stats()["active_streams"], 1);
        std::vector<uint8_t> back(payload.size());
        // Writing on another thread while this one reads keeps both directions draining. A single
        // thread sending 3 MiB would stall once the echoed data filled the socket buffers.
        std::thread writer([&] { loopback::sendAll(reply.fd, payload.data(), payload.size()); });
        EXPECT_TRUE(loopback::recvAll(reply.fd, back.data(), back.size()));
        writer.join();
        EXPECT_TRUE(back == payload);
        ::shutdown(reply.fd, SHUT_WR);
        // Our half-close must reach the echo server, and its close must come back as end-of-stream
        // with no further bytes.
        EXPECT_EQ(loopback::recvUntilClose(reply.fd), 0) << "the close was not passed on";
        loopback::closeFd(reply.fd);
        // The counters add up across cases: after the second case both directions read 6,291,456.
        expected += payload.size();
        const json s = stats();
        EXPECT_EQ(s["bytes_up"], expected);
        EXPECT_EQ(s["bytes_down"], expected);
    }
    // One connection is counted per case, three in all.
    EXPECT_EQ(stats()["connection_count"], cases.size());
}

TEST_F(CoreTest, RelayRefusalsFollowSocks5)
{
    const std::string proxy = startProxy();
    std::string host;
    uint16_t port = 0;
    loopback::splitHostPort(proxy, host, port);

    // A port with nobody listening: take one and free it again.
    uint16_t closedPort = 0;
    {
        // The server is destroyed at the closing brace, which frees its port.
        loopback::EchoServer temporary("127.0.0.1");
        closedPort = temporary.port();
    }
    // Reply 5 means connection refused and 4 means host unreachable. The measurement address on
    // port 4, which has no service, is refused like a closed port.
    EXPECT_EQ(loopback::socksConnect(proxy, 1, "127.0.0.1", closedPort).code, 5);
    EXPECT_EQ(loopback::socksConnect(proxy, 3, "name.invalid", 80).code, 4);
    EXPECT_EQ(loopback::socksConnect(proxy, 1, "198.18.0.1", 4).code, 5);

    struct Raw {
        std::vector<uint8_t> request; // sent after a no-auth greeting
        uint8_t expected;
    };
    // Reply 7 means command not supported and 8 means address type not supported.
    const std::vector<Raw> raws = {
        {{5, 2, 0, 1, 127, 0, 0, 1, 0, 80}, 7}, // BIND
        {{5, 3, 0, 1, 127, 0, 0, 1, 0, 80}, 7}, // UDP ASSOCIATE
        {{5, 1, 0, 9, 127, 0, 0, 1, 0, 80}, 8}, // unknown address type
    };
    for (const auto &raw : raws) {
        // The trace shows command times ten plus address type, e.g. 21 for BIND with IPv4.
        SCOPED_TRACE(int(raw.request[1]) * 10 + raw.request[3]);
        const int fd = loopback::connectTcp(host, port);
        const uint8_t greeting[] = {5, 1, 0};
        uint8_t answer[10] = {};
        ASSERT_TRUE(loopback::sendAll(fd, greeting, 3));
        ASSERT_TRUE(loopback::recvAll(fd, answer, 2));
        ASSERT_TRUE(loopback::sendAll(fd, raw.request.data(), raw.request.size()));
        // Refusals are read as ten bytes, the IPv4 reply form.
        ASSERT_TRUE(loopback::recvAll(fd, answer, 10));
        EXPECT_EQ(answer[1], raw.expected);
        loopback::closeFd(fd);
    }
    // A client offering only username/password is told that no method is acceptable.
    const int fd = loopback::connectTcp(host, port);
    const uint8_t greeting[] = {5, 1, 2};
    uint8_t answer[2] = {};
    ASSERT_TRUE(loopback::sendAll(fd, greeting, 3));
    ASSERT_TRUE(loopback::recvAll(fd, answer, 2));
    // 0xFF is the SOCKS5 "no acceptable methods" answer, after which the proxy closes the
    // connection.
    EXPECT_EQ(answer[1], 0xFF);
    EXPECT_EQ(loopback::recvUntilClose(fd), 0);
    loopback::closeFd(fd);
}

TEST_F(CoreTest, ClientLeavingMidTransferEndsOnlyItsRelay)
{
    loopback::FloodServer flood;
    const std::string proxy = startProxy();
    // Five rounds each read 64 KiB and then drop the connection.
    for (int round = 0; round < 5; ++round) {
        const auto reply = loopback::socksConnect(proxy, 1, "127.0.0.1", flood.port());
        ASSERT_EQ(reply.code, 0);
        std::vector<uint8_t> some(64 * 1024);
        ASSERT_TRUE(loopback::recvAll(reply.fd, some.data(), some.size()));
        // Closing with unread data resets the connection while the relay keeps writing to it.
        loopback::closeFd(reply.fd);
    }
    // The relay service carries on for the next client.
    loopback::EchoServer echo("127.0.0.1");
    const auto reply = loopback::socksConnect(proxy, 1, "127.0.0.1", echo.port());
    ASSERT_EQ(reply.code, 0);
    uint8_t byte = 42;
    ASSERT_TRUE(loopback::sendAll(reply.fd, &byte, 1));
    ASSERT_TRUE(loopback::recvAll(reply.fd, &byte, 1));
    EXPECT_EQ(byte, 42);
    loopback::closeFd(reply.fd);
}

TEST_F(CoreTest, StopClosesOpenRelays)
{
    loopback::EchoServer echo("127.0.0.1");
    const std::string proxy = startProxy();
    const auto reply = loopback::socksConnect(proxy, 1, "127.0.0.1", echo.port());
    ASSERT_EQ(reply.code, 0);
    // recvUntilClose returning at most 0 accepts either a clean close or an error such as a reset.
    ASSERT_EQ(core().text(core().stopTunnel()), "");
    EXPECT_LE(loopback::recvUntilClose(reply.fd), 0);
    loopback::closeFd(reply.fd);
}

namespace {

// Opens a relay to the measurement address, where the port picks the service, and sends the
// header. The caller closes the returned fd.
int openMeasurement(const std::string &proxy, uint16_t port, uint8_t mode, uint8_t seconds)
{
    const auto reply = loopback::socksConnect(proxy, 1, "198.18.0.1", port);
    EXPECT_EQ(reply.code, 0);
    const uint8_t header[4] = {mode, seconds, 0, 0};
    EXPECT_TRUE(loopback::sendAll(reply.fd, header, 4));
    return reply.fd;
}

// Reads eight bytes most significant first, e.g. 0,0,0,0,0,0x30,0,0 gives 3,145,728.
uint64_t bigEndian(const uint8_t *b)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | b[i];
    return v;
}

} // namespace

TEST_F(CoreTest, MeasurementDownloadSendsUntilItsTimeIsUp)
{
    const std::string proxy = startProxy();
    // 0 seconds is clamped to 1, so data still flows; a header that is not mode 1 gets nothing.
    for (uint8_t seconds : {uint8_t(0), uint8_t(1)}) {
        const int fd = openMeasurement(proxy, 1, 1, seconds);
        const int64_t received = loopback::recvUntilClose(fd);
        EXPECT_GT(received, 0) << int(seconds);
        loopback::closeFd(fd);
    }
    // Downloaded measurement data counts toward bytes_down.
    EXPECT_GT(stats()["bytes_down"].get<uint64_t>(), 0u);
    const int fd = openMeasurement(proxy, 1, 2, 1);
    // First header byte 2 gets no data, only a close.
    EXPECT_EQ(loopback::recvUntilClose(fd), 0);
    loopback::closeFd(fd);
}

TEST_F(CoreTest, MeasurementUploadAnswersTheCount)
{
    const std::string proxy = startProxy();
    const auto block = randomBytes(1 << 20);
    // Half-closing makes the service answer at once; otherwise it answers when its time is up.
    for (bool halfClose : {true, false}) {
        SCOPED_TRACE(halfClose);
        const int fd = openMeasurement(proxy, 2, 1, 1);
        // The half-close case sends 3 MiB and gets its answer at once. The other sends 262,144
        // bytes and waits out the one-second duration.
        const size_t sent = halfClose ? 3 * block.size() : block.size() / 4;
        // Sends in blocks of at most 1 MiB, so 3 MiB takes three passes and 262,144 bytes takes
        // one.
        for (size_t done = 0; done < sent; done += std::min(block.size(), sent - done))
            ASSERT_TRUE(loopback::sendAll(fd, block.data(), std::min(block.size(), sent - done)));
        if (halfClose)
            ::shutdown(fd, SHUT_WR);
        uint8_t answer[8];
        ASSERT_TRUE(loopback::recvAll(fd, answer, 8));
        EXPECT_EQ(bigEndian(answer), sent);
        ::shutdown(fd, SHUT_WR);
        EXPECT_EQ(loopback::recvUntilClose(fd), 0);
        loopback::closeFd(fd);
    }
}

TEST_F(CoreTest, MeasurementEchoAnswersEveryProbe)
{
    const std::string proxy = startProxy();
    const int fd = openMeasurement(proxy, 3, 1, 1);
    // Thirteen 8-byte probes go out one at a time, each waiting for 8 bytes back before the next.
    for (int64_t probe = 0; probe < 13; ++probe) {
        uint8_t out[8];
        uint8_t in[8];
        // The probe is the counter in host byte order. Only the length of the answer is checked,
        // not its content.
        std::memcpy(out, &probe, 8);
        ASSERT_TRUE(loopback::sendAll(fd, out, 8));
        ASSERT_TRUE(loopback::recvAll(fd, in, 8));
    }
    // The exchange ends by itself when its second is up.
    EXPECT_EQ(loopback::recvUntilClose(fd), 0);
    loopback::closeFd(fd);
    const json s = stats();
    // bytes_up also counts the 4 header bytes: 108 up against 104 down.
    EXPECT_EQ(s["bytes_down"], 13 * 8);
    EXPECT_EQ(s["bytes_up"], 13 * 8 + 4);
}
