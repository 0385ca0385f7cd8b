// Several threads enter the core at once while a session starts and stops.
#include "coretest.h"

#include <atomic>
#include <thread>

using nlohmann::json;

// Six worker threads loop over the core's query and setter entry points while the main thread
// starts and stops a session twenty times, alternating between two start functions. Workers count
// any stats text that is not a JSON object, or that is a non-empty object without bytes_up. No
// such text may appear, and the core must end stopped.
TEST_F(CoreTest, ConcurrentCallsStayConsistent)
{
    std::atomic<bool> stop{false};
    std::atomic<int> badStats{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            auto &c = core();
            while (!stop) {
                const std::string s = c.text(c.getStats());
                // Parsing with exceptions off turns malformed text into a discarded value instead
                // of an exception thrown inside a worker.
                const json parsed = json::parse(s, nullptr, false);
                if (!parsed.is_object() || (!parsed.empty() && !parsed.contains("bytes_up")))
                    ++badStats;
                c.text(c.getConnectionState());
                c.text(c.getListenAddr());
                c.isRunning();
                // Odd and even threads write opposite kill-switch and category values, so their
                // writes contend.
                c.text(c.setKillSwitch(t % 2));
                c.text(c.setDnsUpstream("1.1.1.1:53"));
                c.text(c.updateSplitTunnel(R"(["10.0.0.0/8"])", R"(["example.com"])"));
                c.text(c.getPolicyStatus());
                c.text(c.setPolicyCategoryEnabled("ads", t % 2));
                c.text(c.setUserPolicyOverlay(0, R"([{"value":"a.example"}])"));
            }
        });
    }
    for (int round = 0; round < 20; ++round) {
        using Start = char *(*)(const char *);
        // Odd rounds use startTunnel and even rounds use startDesktopVpn, both taking the
        // fixture's config text.
        const Start start = round % 2 ? core().startTunnel : core().startDesktopVpn;
        EXPECT_EQ(core().text(start(config().c_str())), "");
        EXPECT_EQ(core().text(core().stopTunnel()), "");
    }
    stop = true;
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(badStats, 0);
    EXPECT_EQ(core().isRunning(), 0);
}
