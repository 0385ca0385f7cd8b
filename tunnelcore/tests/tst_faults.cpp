// Fault control: the JSON file named by KORVAN_CORE_FAULTS changes what the exports return.
#include "coretest.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using nlohmann::json;

// Each case writes a fault file and calls one export, whose returned text must equal the expected
// text exactly.
TEST_F(CoreTest, FaultsReplaceResults)
{
    auto &c = core();
    struct Case {
        const char *faults;
        std::function<char *()> call;
        const char *expected;
    };
    // A stats_override is returned as it stands, even when it is not JSON or is empty.
    // Connection-test faults produce JSON with error before latency_ms, and a null test_error
    // stays null.
    const std::vector<Case> cases = {
        {R"({"start_error":"core refused"})", [&] { return c.startTunnel(config().c_str()); },
         "core refused"},
        {R"({"start_error":"no tun"})", [&] { return c.startDesktopVpn(config().c_str()); },
         "no tun"},
        {R"({"stop_error":"stuck"})", [&] { return c.stopTunnel(); }, "stuck"},
        {R"({"stats_override":"not json"})", [&] { return c.getStats(); }, "not json"},
        {R"({"stats_override":""})", [&] { return c.getStats(); }, ""},
        {R"({"connection_state_override":"reconnecting"})", [&] { return c.getConnectionState(); },
         "reconnecting"},
        {R"({"recover_error":"firewall busy"})", [&] { return c.recoverNetworking(); },
         "firewall busy"},
        {R"({"dns_error":"resolver down"})", [&] { return c.setDnsUpstream("1.1.1.1:53"); },
         "resolver down"},
        {R"({"autostart_error":"denied"})", [&] { return c.installAutostart(""); }, "denied"},
        {R"({"autostart_error":"denied"})", [&] { return c.uninstallAutostart(); }, "denied"},
        {R"({"test_error":"handshake refused"})",
         [&] { return c.testConnection("127.0.0.1:1", "sni", "chrome"); },
         R"({"error":"handshake refused","latency_ms":-1})"},
        {R"({"test_latency_ms":42})",
         [&] { return c.testConnection("127.0.0.1:1", "sni", "chrome"); }, R"({"latency_ms":42})"},
        {R"({"test_latency_ms":42,"test_error":null})",
         [&] { return c.testConnectionFull("127.0.0.1:1", "sni", "chrome", "obfs", "key"); },
         R"({"error":null,"latency_ms":42})"},
        {R"({"test_latency_ms":7,"test_error":""})",
         [&] { return c.testConnection("127.0.0.1:1", "sni", "chrome"); },
         R"({"error":"","latency_ms":7})"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.faults);
        setFaults(tc.faults);
        EXPECT_EQ(c.text(tc.call()), tc.expected);
        // No case may leave a session running, the failed starts included.
        EXPECT_EQ(c.isRunning(), 0);
    }
}

TEST_F(CoreTest, UnreadableFaultFilesMeanNoFaults)
{
    // An empty file, truncated JSON, an array and a start_error of the wrong type each count as no
    // faults, so start and stop both succeed.
    for (const char *text : {"", "{", "[\"start_error\"]", R"({"start_error":7})"}) {
        SCOPED_TRACE(text);
        setFaults(text);
        EXPECT_EQ(core().text(core().startTunnel(config().c_str())), "");
        EXPECT_EQ(core().text(core().stopTunnel()), "");
    }
}

TEST_F(CoreTest, StopErrorLeavesTheSessionRunning)
{
    startProxy();
    // The fault is set after the start, so only the stop sees it.
    setFaults(R"({"stop_error":"stuck"})");
    EXPECT_EQ(core().text(core().stopTunnel()), "stuck");
    EXPECT_EQ(core().isRunning(), 1);
    // An empty object clears the fault, and the next stop goes through.
    setFaults("{}");
    EXPECT_EQ(core().text(core().stopTunnel()), "");
    EXPECT_EQ(core().isRunning(), 0);
}

TEST_F(CoreTest, KillSwitchErrorShowsInStatistics)
{
    startProxy();
    setFaults(R"({"kill_switch_error":"firewall locked"})");
    // Arming fails, yet the requested state is recorded as on and the error text is kept in the
    // statistics.
    EXPECT_EQ(core().text(core().setKillSwitch(1)), "firewall locked");
    const json s = stats();
    EXPECT_EQ(s["kill_switch"], true);
    EXPECT_EQ(s["kill_switch_armed"], false);
    EXPECT_EQ(s["kill_switch_error"], "firewall locked");
    // Only arming fails; switching off still works and clears the error.
    EXPECT_EQ(core().text(core().setKillSwitch(0)), "");
    EXPECT_EQ(stats()["kill_switch_error"], "");
}

TEST_F(CoreTest, DelayedStartIsConnectingMeanwhile)
{
    setFaults(R"({"start_delay_ms":300})");
    // done is atomic because the starter thread sets it while this thread polls it. result is read
    // only after the join.
    std::atomic<bool> done{false};
    std::string result = "<pending>";
    std::thread starter([&] {
        result = core().text(core().startTunnel(config().c_str()));
        done = true;
    });
    // The state stays answerable while the start is in progress (it would block otherwise).
    bool sawConnecting = false;
    // The state is polled without sleeping throughout the 300 ms delay, so a short connecting
    // phase is still seen.
    while (!done)
        sawConnecting |= core().text(core().getConnectionState()) == "connecting";
    starter.join();
    EXPECT_TRUE(sawConnecting);
    EXPECT_EQ(result, "");
    EXPECT_EQ(core().text(core().getConnectionState()), "connected");
}

TEST_F(CoreTest, LatencyByServerWinsForTheServersItNames)
{
    setFaults(R"({"test_latency_ms":5,"test_latency_by_server":{"127.0.0.1:1":11,"127.0.0.2:1":22,)"
              R"("127.0.0.3:1":"x"}})");
    EXPECT_EQ(core().text(core().testConnection("127.0.0.1:1", "sni", "chrome")),
              R"({"latency_ms":11})");
    EXPECT_EQ(core().text(core().testConnectionFull("127.0.0.2:1", "sni", "chrome", "obfs", "k")),
              R"({"latency_ms":22})");
    // Not named, or named with a value of the wrong type: the common latency.
    EXPECT_EQ(core().text(core().testConnection("127.0.0.3:1", "sni", "chrome")),
              R"({"latency_ms":5})");
    EXPECT_EQ(core().text(core().testConnection("127.0.0.4:1", "sni", "chrome")),
              R"({"latency_ms":5})");
}

TEST_F(CoreTest, DelayedRecoveryTakesItsTime)
{
    setFaults(R"({"recover_delay_ms":200})");
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(core().text(core().recoverNetworking()), "");
    // A monotonic clock is used, so a wall-clock change cannot shorten the measured span.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(200));
}

// By default a stop waits for a delayed start and stops what it brought up; unlocked, the stop
// runs during the delay, and the start brings its session up afterwards.
TEST_F(CoreTest, StopDuringAnUnlockedDelayedStart)
{
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        // The 1000 ms delay leaves time for the stop to run inside it.
        setFaults(unlocked ? R"({"start_delay_ms":1000,"start_delay_unlocked":true})"
                           : R"({"start_delay_ms":1000})");
        std::string result = "<pending>";
        std::thread starter([&] { result = core().text(core().startTunnel(config().c_str())); });
        // Waiting for "connecting" makes sure the stop is issued while the start is still delayed.
        while (core().text(core().getConnectionState()) != "connecting")
            std::this_thread::yield();
        // The faults are cleared so the stop itself runs with none.
        setFaults("{}");
        EXPECT_EQ(core().text(core().stopTunnel()), "");
        EXPECT_EQ(core().isRunning(), 0);
        starter.join();
        EXPECT_EQ(result, "");
        // Locked, the stop waits for the start and then takes its session down. Unlocked, the
        // start finishes after the stop and its session remains.
        EXPECT_EQ(core().isRunning(), unlocked ? 1 : 0);
        // Stopping again leaves nothing running for the next pass.
        core().text(core().stopTunnel());
    }
}
