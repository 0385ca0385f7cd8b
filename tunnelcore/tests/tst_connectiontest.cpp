// The connection test against loopback servers: a TLS server that records the server name it
// was asked for, a closed port, and a server that never answers the handshake.
#include "connectiontest.h"
#include "loopback.h"

#include <gtest/gtest.h>

using namespace kc;
using loopback::TestServer;
using namespace std::chrono_literals;

TEST(ConnectionTest, HandshakeWithTheGivenServerName)
{
    TestServer server(true);
    // An address is connected to as it stands; a name goes through the resolver first.
    const std::string port = server.address().substr(server.address().rfind(':'));
    for (const std::string &address : {server.address(), "localhost" + port}) {
        SCOPED_TRACE(address);
        const auto outcome = testTlsConnection(address, "edge.cdn.example", 5s);
        EXPECT_EQ(outcome.error, "");
        EXPECT_GE(outcome.latencyMs, 0);
        EXPECT_EQ(server.lastServerName(), "edge.cdn.example");
    }
}

TEST(ConnectionTest, FailuresCarryAnErrorAndNoLatency)
{
    TestServer silent(false);
    uint16_t closedPort = 0;
    {
        loopback::EchoServer temporary("127.0.0.1");
        closedPort = temporary.port();
    }
    struct Case {
        std::string server;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:" + std::to_string(closedPort), "connect failed"},
        {silent.address(), "TLS handshake timed out"},
        {"127.0.0.1", "invalid server address"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.server);
        const auto outcome = testTlsConnection(tc.server, "sni.example", 300ms);
        EXPECT_EQ(outcome.latencyMs, -1);
        EXPECT_NE(outcome.error.find(tc.expected), std::string::npos) << outcome.error;
    }
}
