// The C boundary: argument checking, configuration validation, session lifecycle, results.
#include "coretest.h"
#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>

using nlohmann::json;

namespace {

// Each of these is passed where an export takes text, and the cases below expect the error to
// mention UTF-8.
const char *const invalidUtf8 = "\xC3\x28";
const char *const surrogate = "\xED\xA0\x80";

} // namespace

TEST_F(CoreTest, BadArgumentsGiveErrorTexts)
{
    auto &c = core();
    // A case pairs a label for the failure trace, one export call with a bad argument, and a
    // fragment its error text must contain.
    struct Case {
        const char *name;
        std::function<char *()> call;
        const char *expected; // part of the error text
    };
    const std::vector<Case> cases = {
        {"start NULL", [&] { return c.startTunnel(nullptr); }, "missing"},
        {"start invalid UTF-8", [&] { return c.startTunnel(invalidUtf8); }, "UTF-8"},
        {"desktop start surrogate", [&] { return c.startDesktopVpn(surrogate); }, "UTF-8"},
        {"start malformed JSON", [&] { return c.startTunnel("{\"server\":"); }, "JSON"},
        {"dns NULL", [&] { return c.setDnsUpstream(nullptr); }, "missing"},
        {"dns invalid UTF-8", [&] { return c.setDnsUpstream(invalidUtf8); }, "UTF-8"},
        {"split NULL cidrs", [&] { return c.updateSplitTunnel(nullptr, "[]"); }, "missing"},
        {"split NULL domains", [&] { return c.updateSplitTunnel("[]", nullptr); }, "missing"},
        {"split malformed", [&] { return c.updateSplitTunnel("[\"10.0.0.0/8\"", "[]"); }, "array"},
        {"split wrong type", [&] { return c.updateSplitTunnel("[]", "{\"a\":1}"); }, "array"},
        {"split entry type", [&] { return c.updateSplitTunnel("[1]", "[]"); }, "array"},
        {"category NULL", [&] { return c.setPolicyCategoryEnabled(nullptr, 1); }, "missing"},
        {"category invalid UTF-8", [&] { return c.setPolicyCategoryEnabled(invalidUtf8, 1); },
         "UTF-8"},
        {"overlay NULL", [&] { return c.setUserPolicyOverlay(0, nullptr); }, "missing"},
        {"overlay malformed", [&] { return c.setUserPolicyOverlay(0, "[{"); }, "JSON"},
        {"overlay object", [&] { return c.setUserPolicyOverlay(0, "{}"); }, "array"},
        {"autostart NULL", [&] { return c.installAutostart(nullptr); }, "missing"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.name);
        // An empty result from take means the export returned no error text, so ASSERT stops
        // before the fragment is searched.
        const auto result = c.take(tc.call());
        ASSERT_TRUE(result.has_value());
        EXPECT_NE(result->find(tc.expected), std::string::npos) << *result;
    }
    // None of the rejected calls may have left a session running.
    EXPECT_EQ(c.isRunning(), 0);
    // A null pointer is handed to freeString, and the test passes only if the call returns.
    c.freeString(nullptr);
}

TEST_F(CoreTest, TestExportsReportBadArgumentsAsFailedJson)
{
    auto &c = core();
    // These exports answer bad arguments with a JSON object rather than plain error text. The
    // cases are null or invalid text, an address without a port, and obfs with an empty key.
    const std::vector<std::function<char *()>> calls = {
        [&] { return c.testConnection(nullptr, "sni", "chrome"); },
        [&] { return c.testConnection("127.0.0.1:1", nullptr, "chrome"); },
        [&] { return c.testConnection("127.0.0.1:1", "sni", invalidUtf8); },
        [&] { return c.testConnection("no-port", "sni", "chrome"); },
        [&] { return c.testConnectionFull("127.0.0.1:1", "sni", "chrome", nullptr, "k"); },
        [&] { return c.testConnectionFull("127.0.0.1:1", "sni", "chrome", "obfs", ""); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Parsing with exceptions off yields a discarded value for bad text, so is_object fails
        // the case instead of throwing.
        const json result = json::parse(c.text(calls[i]()), nullptr, false);
        ASSERT_TRUE(result.is_object());
        // The default 0 makes a missing latency_ms fail the -1 check.
        EXPECT_EQ(result.value("latency_ms", 0), -1);
        ASSERT_TRUE(result.contains("error") && result["error"].is_string());
        EXPECT_FALSE(result["error"].get<std::string>().empty());
    }
}

TEST_F(CoreTest, SuccessfulTestsCarryNoError)
{
    // A TLS server on loopback completes each handshake and records the server name it was sent.
    loopback::TestServer server(true);
    const std::string address = server.address();
    auto &c = core();
    // All three calls send the same name, through the plain test and two transports of the full
    // test. The final name check therefore covers at least the last call.
    const std::vector<std::function<char *()>> calls = {
        [&] { return c.testConnection(address.c_str(), "edge.example", "chrome"); },
        [&] {
            return c.testConnectionFull(address.c_str(), "edge.example", "firefox", "obfs", "k");
        },
        [&] { return c.testConnectionFull(address.c_str(), "edge.example", "chrome", "tls", ""); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        const json result = json::parse(c.text(calls[i]()), nullptr, false);
        ASSERT_TRUE(result.is_object());
        // The default -1 makes a missing latency fail. A success must also leave out the error key
        // entirely rather than carry an empty one.
        EXPECT_GE(result.value("latency_ms", -1), 0) << result.dump();
        EXPECT_FALSE(result.contains("error")) << result.dump();
    }
    EXPECT_EQ(server.lastServerName(), "edge.example");
}

TEST_F(CoreTest, InvalidConfigurationsAreRejected)
{
    // Each case sets one or two configuration keys to a bad value and names a fragment of the
    // expected error.
    struct Case {
        json changes;
        const char *expected;
    };
    // An IPv6 server without brackets must be refused with a message about brackets. Ports 0 and
    // 70000 are refused, and a number or null where a string belongs reports a wrong type.
    const std::vector<Case> cases = {
        {{{"server", ""}}, "no server"},
        {{{"server", "example.org"}}, "server"},
        {{{"server", "example.org:0"}}, "port"},
        {{{"server", "example.org:70000"}}, "port"},
        {{{"server", "::1:443"}}, "brackets"},
        {{{"server", "[::1:443"}}, "server"},
        {{{"server", 443}}, "wrong type"},
        {{{"user_id", ""}}, "user_id"},
        {{{"user_id", nullptr}}, "wrong type"},
        {{{"transport", "obfs"}, {"psk", ""}}, "psk"},
        {{{"listen", "nonsense"}}, "listen"},
        {{{"listen", "example.org:1080"}}, "listen"},
        {{{"listen", "127.0.0.1:99999"}}, "listen"},
        {{{"kill_switch", "yes"}}, "kill_switch"},
        {{{"rotation_threshold_kb", "64"}}, "rotation_threshold_kb"},
        {{{"dns_upstream", "dns.example:53"}}, "dns_upstream"},
        {{{"split_tunnel_cidrs", "10.0.0.0/8"}}, "split_tunnel_cidrs"},
        {{{"strategies", json::array({"tls"})}}, "strategies"},
        {{{"bootstrap", json::array()}}, "bootstrap"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.changes.dump());
        const std::string result = core().text(core().startTunnel(config(tc.changes).c_str()));
        EXPECT_NE(result.find(tc.expected), std::string::npos) << result;
        // A rejected configuration must never leave a session behind.
        EXPECT_EQ(core().isRunning(), 0);
    }
    // The desktop start must also refuse texts that are valid JSON but not an object, and an empty
    // text.
    for (const char *text : {"[]", "\"server\"", "null", ""}) {
        SCOPED_TRACE(text);
        EXPECT_NE(core().text(core().startDesktopVpn(text)), "");
        EXPECT_EQ(core().isRunning(), 0);
    }
}

TEST_F(CoreTest, SessionLifecycleInBothModes)
{
    using Start = char *(*)(const char *);
    // Both start exports are used as plain function pointers. The second pass starts from
    // "disconnected", which shows the first stop reset the state.
    for (Start start : {core().startTunnel, core().startDesktopVpn}) {
        EXPECT_EQ(core().text(core().getConnectionState()), "disconnected");
        EXPECT_EQ(core().text(core().getListenAddr()), "");
        ASSERT_EQ(core().text(start(config().c_str())), "");
        EXPECT_EQ(core().isRunning(), 1);
        EXPECT_EQ(core().text(core().getConnectionState()), "connected");

        // The listen address must be loopback with a real port, and the probe connection shows the
        // listener accepts.
        const std::string listen = core().text(core().getListenAddr());
        std::string host;
        uint16_t port = 0;
        loopback::splitHostPort(listen, host, port);
        EXPECT_EQ(host, "127.0.0.1");
        EXPECT_NE(port, 0);
        const int probe = loopback::connectTcp(host, port);
        EXPECT_GE(probe, 0);
        loopback::closeFd(probe);

        // Either start export while a session runs is refused and leaves it running.
        EXPECT_NE(core().text(core().startTunnel(config().c_str())), "");
        EXPECT_NE(core().text(core().startDesktopVpn(config().c_str())), "");
        EXPECT_EQ(core().text(core().getListenAddr()), listen);

        // After a stop the statistics are an empty object and the listener is closed, so
        // connecting fails. A second stop with nothing running still succeeds.
        ASSERT_EQ(core().text(core().stopTunnel()), "");
        EXPECT_EQ(core().isRunning(), 0);
        EXPECT_EQ(core().text(core().getStats()), "{}");
        EXPECT_EQ(loopback::connectTcp(host, port), -1) << "listener still open";
        EXPECT_EQ(core().text(core().stopTunnel()), "");
    }
    // The log holds both passes and must name the proxy start and say that no system setting is
    // changed.
    const std::string log = logText();
    EXPECT_NE(log.find("started (proxy)"), std::string::npos);
    EXPECT_NE(log.find("no system route, DNS or firewall setting is changed"), std::string::npos);
}

TEST_F(CoreTest, ListenAddressInUseIsAnError)
{
    // A listening socket on a kernel-chosen loopback port keeps that port taken, and the
    // configuration asks the core to listen on the same port.
    const int busy = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(busy, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(busy, 1), 0);
    ASSERT_EQ(::getsockname(busy, reinterpret_cast<sockaddr *>(&a), &length), 0);
    const std::string listen = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));

    const std::string result =
        core().text(core().startTunnel(config({{"listen", listen}}).c_str()));
    // The failed bind must come back as an "already in use" error with no session started.
    EXPECT_NE(result.find("already in use"), std::string::npos) << result;
    EXPECT_EQ(core().isRunning(), 0);
    // The socket is closed only after the start attempt, so the port stays taken throughout.
    loopback::closeFd(busy);
}

TEST_F(CoreTest, StatisticsCarryEveryKeyWithItsType)
{
    startProxy();
    const json s = stats();
    ASSERT_TRUE(s.is_object());
    // Counters must be integers and flags booleans; the text fields may be strings or null.
    for (const char *key : {"bytes_up", "bytes_down", "active_streams", "connection_count",
                            "uptime_seconds", "strategy_switches"}) {
        ASSERT_TRUE(s.contains(key)) << key;
        EXPECT_TRUE(s[key].is_number_integer()) << key;
    }
    for (const char *key : {"connected", "kill_switch", "kill_switch_armed"}) {
        ASSERT_TRUE(s.contains(key)) << key;
        EXPECT_TRUE(s[key].is_boolean()) << key;
    }
    for (const char *key : {"conn_state", "kill_switch_error", "transport", "active_strategy"}) {
        ASSERT_TRUE(s.contains(key)) << key;
        EXPECT_TRUE(s[key].is_string() || s[key].is_null()) << key;
    }
    EXPECT_TRUE(s["connected"].get<bool>());
    EXPECT_EQ(s["conn_state"], "connected");
    EXPECT_EQ(s["transport"], "tls");
    // No traffic has passed yet, so nothing has been counted upstream.
    EXPECT_EQ(s["bytes_up"], 0);
}

TEST_F(CoreTest, KillSwitchFollowsTheSession)
{
    // With no session the switch is refused. Once a session starts the switch is off, and the
    // armed flag follows each request.
    EXPECT_NE(core().text(core().setKillSwitch(1)), "") << "no session to switch";
    startProxy();
    EXPECT_EQ(stats()["kill_switch"], false);
    ASSERT_EQ(core().text(core().setKillSwitch(1)), "");
    EXPECT_EQ(stats()["kill_switch"], true);
    EXPECT_EQ(stats()["kill_switch_armed"], true);
    ASSERT_EQ(core().text(core().setKillSwitch(0)), "");
    EXPECT_EQ(stats()["kill_switch_armed"], false);
}

TEST_F(CoreTest, DnsUpstreamIsValidated)
{
    startProxy();
    // An upstream must be an IP literal with a non-zero port, and IPv6 needs brackets. A name, a
    // missing or zero port, unbracketed IPv6 or an octet above 255 is refused.
    const std::vector<std::pair<const char *, bool>> cases = {
        {"1.1.1.1:53", true},
        {"[2606:4700::1111]:53", true},
        {"9.9.9.9:5353", true},
        {"1.1.1.1", false},
        {"1.1.1.1:0", false},
        {"dns.example:53", false},
        {"2606:4700::1111:53", false},
        {"1.1.1.256:53", false},
        {"", false},
    };
    // An empty result means accepted, so its emptiness must match the expected validity.
    for (const auto &[upstream, valid] : cases) {
        SCOPED_TRACE(upstream);
        const std::string result = core().text(core().setDnsUpstream(upstream));
        EXPECT_EQ(result.empty(), valid) << result;
    }
}

TEST_F(CoreTest, SplitTunnelListsAreValidatedAndLogged)
{
    // No session is started here. Refused are an IPv4 prefix of 33, an empty prefix, a name among
    // the CIDRs, and domains that are empty, contain a space or have an empty label.
    const std::vector<std::tuple<const char *, const char *, bool>> cases = {
        {"[]", "[]", true},
        {R"(["10.0.0.0/8","192.168.1.1","fd00::/8"])", R"(["example.com","*.corp.example"])", true},
        {R"(["10.0.0.0/33"])", "[]", false},
        {R"(["10.0.0.0/"])", "[]", false},
        {R"(["example.com"])", "[]", false},
        {"[]", R"(["bad domain"])", false},
        {"[]", R"([""])", false},
        {"[]", R"(["a..b"])", false},
    };
    for (const auto &[cidrs, domains, valid] : cases) {
        SCOPED_TRACE(std::string(cidrs) + " " + domains);
        const std::string result = core().text(core().updateSplitTunnel(cidrs, domains));
        EXPECT_EQ(result.empty(), valid) << result;
    }
    // The log must show the accepted CIDR list joined by a comma and a space.
    EXPECT_NE(logText().find("10.0.0.0/8, 192.168.1.1, fd00::/8"), std::string::npos);
}

TEST_F(CoreTest, RecoverNetworkingIsLogged)
{
    // Recovery succeeds with no session and leaves a log line.
    EXPECT_EQ(core().text(core().recoverNetworking()), "");
    EXPECT_NE(logText().find("recover networking"), std::string::npos);
}
