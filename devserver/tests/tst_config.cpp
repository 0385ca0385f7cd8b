// The configuration document, its ETag, its event stream and the TLS nodes it points at.

#include "fixture.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace devserver::test {
namespace {

// The suite gets the ServerTest server and helpers under its own name.
class ConfigTest : public ServerTest {};

/// Reads an event stream on its own thread, collecting the text.
class StreamReader {
public:
    // The thread starts at once. The response handler records the status and aborts on anything
    // but 200. The content receiver appends each chunk and keeps reading until m_stop is set.
    StreamReader(int port, const std::string &token)
    {
        m_thread = std::thread([this, port, token] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(5, 0);
            auto r = cli.Get(
                "/api/v1/me/config/stream",
                {{"Authorization", "Bearer " + token}, {"Accept", "text/event-stream"}},
                [this](const httplib::Response &res) {
                    std::lock_guard l(m_mutex);
                    m_status = res.status;
                    m_cv.notify_all();
                    return res.status == 200;
                },
                [this](const char *data, size_t n) {
                    std::lock_guard l(m_mutex);
                    m_text.append(data, n);
                    m_cv.notify_all();
                    // m_stop is checked only when a chunk arrives. With keep-alives every 100 ms,
                    // the reader quits shortly after the destructor asks.
                    return !m_stop;
                });
            // If the request failed with no response, m_status becomes -1, so status() returns at
            // once instead of waiting out its bound. m_done lets waiters see that the stream has
            // ended.
            std::lock_guard l(m_mutex);
            if (!r && m_status == 0)
                m_status = -1;
            m_done = true;
            m_cv.notify_all();
        });
    }
    // The destructor sets m_stop under the lock and then joins. The join lasts until the next
    // chunk arrives or the 5 s read timeout passes.
    ~StreamReader()
    {
        {
            std::lock_guard l(m_mutex);
            m_stop = true;
        }
        m_thread.join();
    }
    /// Waits (bounded) until the text holds `needle`; keep-alives arrive every 100 ms.
    bool waitFor(const std::string &needle)
    {
        std::unique_lock l(m_mutex);
        // The predicate also stops on m_done, so a closed stream ends the wait early. The find
        // after the wait decides the result, and it is false on timeout or close.
        return m_cv.wait_for(l, std::chrono::seconds(10), [&] {
            return m_text.find(needle) != std::string::npos || m_done;
        }) && m_text.find(needle) != std::string::npos;
    }
    bool finished()
    {
        std::lock_guard l(m_mutex);
        return m_done;
    }
    int status()
    {
        std::unique_lock l(m_mutex);
        // This waits up to 10 s for the response status. It returns 0 if none came.
        m_cv.wait_for(l, std::chrono::seconds(10), [&] { return m_status != 0; });
        return m_status;
    }
    /// Waits (bounded) until the text holds `needle` at least n times.
    bool waitCount(const std::string &needle, std::size_t n)
    {
        std::unique_lock l(m_mutex);
        m_cv.wait_for(l, std::chrono::seconds(10),
                      [&] { return countLocked(needle) >= n || m_done; });
        return countLocked(needle) >= n;
    }
    std::string text()
    {
        std::lock_guard l(m_mutex);
        return m_text;
    }
    std::size_t count(const std::string &needle)
    {
        std::lock_guard l(m_mutex);
        return countLocked(needle);
    }

private:
    // The caller must hold m_mutex. The search moves on by one character, so overlapping matches
    // count: "aa" in "aaa" gives 2.
    std::size_t countLocked(const std::string &needle)
    {
        std::size_t n = 0;
        for (auto p = m_text.find(needle); p != std::string::npos; p = m_text.find(needle, p + 1))
            ++n;
        return n;
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_text;
    // 0 means no answer yet, -1 means the request failed with no response, and any other value is
    // the HTTP status.
    int m_status = 0;
    // m_stop is set only by the destructor; m_done is set by the thread once the request returns.
    bool m_stop = false, m_done = false;
};

TEST_F(ConfigTest, DocumentCarriesTheKeysTheClientReads)
{
    auto a = newAccount();
    auto r = call("GET", "/v1/me/config", nullptr, a.access);
    ASSERT_EQ(r.status, 200);
    auto doc = r.data();
    EXPECT_EQ(doc["account_id"], a.id);
    EXPECT_TRUE(doc["tunnel"]["user_id"].is_string());
    EXPECT_TRUE(doc["tunnel"]["psk"].is_string());
    EXPECT_TRUE(doc["bootstrap"].is_object());
    EXPECT_TRUE(doc["issued_at"].is_string());
    EXPECT_TRUE(doc["expires_at"].is_string());
    EXPECT_EQ(doc["policy_disabled"], false);
    EXPECT_EQ(doc["policy_overlay"], json::array());
    // Every node must sit on loopback with a port, and at least one strategy entry must name its
    // id.
    ASSERT_FALSE(doc["nodes"].empty());
    for (auto &n : doc["nodes"]) {
        EXPECT_EQ(n["host"].get<std::string>().rfind("127.0.0.1:", 0), 0u);
        EXPECT_TRUE(n["hostname"].is_string());
        int strategies = 0;
        for (auto &s : doc["strategies"])
            strategies += s["node_id"] == n["id"];
        EXPECT_GE(strategies, 1) << n["id"];
    }
    // entry_nodes appears only when entry_country is asked for.
    EXPECT_FALSE(doc.contains("entry_nodes"));
}

TEST_F(ConfigTest, SelectionAndPlanChooseTheNodes)
{
    auto a = newAccount(); // free
    // ids gathers the node ids of one config request, so each query can be compared as a set.
    auto ids = [&](const std::string &query) {
        std::set<std::string> out;
        auto r = call("GET", "/v1/me/config" + query, nullptr, a.access);
        EXPECT_EQ(r.status, 200) << query << r.body;
        auto nodes = r.data()["nodes"];
        for (auto &n : nodes)
            out.insert(n["id"].get<std::string>());
        return out;
    };
    EXPECT_EQ(ids("?country=DE"), (std::set<std::string>{"de-fra-01"})) << "free tier only";
    EXPECT_TRUE(ids("?country=DE&city=Berlin").empty());
    // The free plan sees only its free-tier node, and Berlin is empty for it. After the switch to
    // pro, the same query returns both Berlin nodes.
    EXPECT_EQ(admin("PUT", "/admin/accounts/" + a.id + "/plan", {{"plan", "pro"}}).status, 204);
    EXPECT_EQ(ids("?country=DE&city=Berlin"), (std::set<std::string>{"de-ber-01", "de-ber-02"}));
    EXPECT_EQ(ids("?server_id=nl-ams-02"), (std::set<std::string>{"nl-ams-02"}));
    EXPECT_TRUE(ids("?country=ZZ").empty());
    // Asking for entry_country adds entry_nodes, and every one of them must be in that country.
    auto withEntry =
        call("GET", "/v1/me/config?country=US&entry_country=SE", nullptr, a.access).data();
    ASSERT_TRUE(withEntry.contains("entry_nodes"));
    for (auto &n : withEntry["entry_nodes"])
        EXPECT_EQ(n["country"], "SE");
}

TEST_F(ConfigTest, StrongEtagRevalidatesWith304UntilTheDocumentChanges)
{
    auto a = newAccount();
    auto first = call("GET", "/v1/me/config", nullptr, a.access);
    auto etag = first.header("ETag");
    ASSERT_FALSE(etag.empty());
    // A strong tag starts with a quote and has no W/ prefix.
    EXPECT_EQ(etag.front(), '"');
    EXPECT_NE(etag.rfind("W/", 0), 0u);
    // An exact tag, a list that contains it, or "*" gives 304 with an empty body. Another tag or
    // an empty header gives 200. The ETag header is sent in every case.
    struct Case {
        std::string ifNoneMatch;
        int status;
    } cases[] = {
        {etag, 304}, {"\"other\", " + etag, 304}, {"*", 304}, {"\"stale\"", 200}, {"", 200}};
    for (const auto &c : cases) {
        auto r =
            call("GET", "/v1/me/config", nullptr, a.access, {{"If-None-Match", c.ifNoneMatch}});
        EXPECT_EQ(r.status, c.status) << c.ifNoneMatch;
        EXPECT_EQ(r.header("ETag"), etag);
        if (c.status == 304) {
            EXPECT_TRUE(r.body.empty());
        }
    }
    // The policy change alters the document. The old tag now gets 200 with a new ETag and the new
    // overlay and disabled flag.
    json overlay = {{"type", "domain_suffix"}, {"value", "example.test"}, {"action", "bypass"}};
    EXPECT_EQ(call("PUT", "/v1/me/policy",
                   {{"override_profile", ""}, {"disabled", true}, {"overlay", {overlay}}}, a.access)
                  .status,
              204);
    auto changed = call("GET", "/v1/me/config", nullptr, a.access, {{"If-None-Match", etag}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), etag);
    EXPECT_EQ(changed.data()["policy_overlay"], json::array({overlay}));
    EXPECT_EQ(changed.data()["policy_disabled"], true);
}

TEST_F(ConfigTest, StreamSendsAnEventForEachChangeOfThisAccountOnly)
{
    auto a = newAccount();
    auto b = newAccount();
    StreamReader streamA(port(), a.access), streamB(port(), b.access);
    ASSERT_EQ(streamA.status(), 200);
    // Seeing the first keep-alive on both streams means both are open before any change is made.
    ASSERT_TRUE(streamA.waitFor(": keep-alive"));
    ASSERT_TRUE(streamB.waitFor(": keep-alive"));

    EXPECT_EQ(call("PUT", "/v1/me/policy", {{"overlay", json::array()}}, a.access).status, 204);
    EXPECT_TRUE(streamA.waitCount("event: config_changed", 1));
    // Let B's stream run past a few keep-alives: it must not see A's event.
    streamB.waitCount(": keep-alive", streamB.count(": keep-alive") + 5);
    EXPECT_EQ(streamB.count("event:"), 0u);
    // A bump and a plan change each send A one more event.
    EXPECT_EQ(admin("POST", "/admin/accounts/" + a.id + "/config/bump").status, 204);
    EXPECT_TRUE(streamA.waitCount("event: config_changed", 2));
    EXPECT_EQ(admin("PUT", "/admin/accounts/" + a.id + "/plan", {{"plan", "dedicated"}}).status,
              204);
    EXPECT_TRUE(streamA.waitCount("event: config_changed", 3));
    // A change of the node set reaches every account.
    EXPECT_EQ(admin("PUT", "/admin/servers/fi-hel-01", {{"enabled", false}}).status, 204);
    EXPECT_TRUE(streamA.waitCount("event: config_changed", 4));
    EXPECT_TRUE(streamB.waitCount("event: config_changed", 1));
    EXPECT_EQ(call("GET", "/v1/locations").body.find("fi-hel-01"), std::string::npos);
    EXPECT_EQ(admin("PUT", "/admin/servers/fi-hel-01", {{"enabled", true}}).status, 204);
    EXPECT_TRUE(streamB.waitCount("event: config_changed", 2));
}

TEST_F(ConfigTest, StreamsBeyondCapacityAre503AndFreeTheirSlot)
{
    auto a = newAccount();
    // Streams of earlier tests give their slots back at their next keep-alive.
    for (int i = 0; i < 100 && ctx().openStreams > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ctx().openStreams, 0);
    const int capacity = 32 - 16; // the fixture's worker threads less the reserve
    {
        // The vector is scoped, so leaving the block destroys the readers and closes all their
        // streams.
        std::vector<std::unique_ptr<StreamReader>> open;
        for (int i = 0; i < capacity; ++i) {
            open.push_back(std::make_unique<StreamReader>(port(), a.access));
            ASSERT_EQ(open.back()->status(), 200) << i;
        }
        // One stream beyond capacity gets 503, while ordinary requests still get 200 from the
        // reserved workers.
        EXPECT_EQ(StreamReader(port(), a.access).status(), 503);
        EXPECT_EQ(call("GET", "/v1/me", nullptr, a.access).status, 200)
            << "other requests still run";
    }
    // Closed streams give their slots back (noticed at the next keep-alive).
    int status = 0;
    // The test retries up to 50 × 100 ms, which is 5 s. Each temporary reader is destroyed at
    // once, closing any stream it got.
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        status = StreamReader(port(), a.access).status();
    }
    EXPECT_EQ(status, 200);
}

TEST_F(ConfigTest, StreamRefusesBadTokens)
{
    auto a = newAccount();
    // A forged token gets 401. An access token whose session was logged out gets 403 instead.
    EXPECT_EQ(StreamReader(port(), "kat_forged").status(), 401);
    EXPECT_EQ(call("POST", "/v1/auth/logout", {{"refresh_token", a.refresh}}).status, 204);
    EXPECT_EQ(StreamReader(port(), a.access).status(), 403);
}

TEST_F(ConfigTest, EndingTheSessionClosesItsStream)
{
    auto a = newAccount();
    auto sessions = call("GET", "/v1/me/sessions", nullptr, a.access).data()["sessions"];
    StreamReader stream(port(), a.access);
    ASSERT_TRUE(stream.waitFor(": keep-alive"));
    EXPECT_EQ(
        call("DELETE", "/v1/me/sessions/" + sessions[0]["id"].get<std::string>(), nullptr, a.access)
            .status,
        204);
    // The unknown marker makes waitFor return false. It returns quickly only because m_done is set
    // when the server ends the stream, and finished confirms that.
    EXPECT_FALSE(stream.waitFor("never-sent-marker")) << "ends instead of waiting out the bound";
    EXPECT_TRUE(stream.finished());
}

TEST_F(ConfigTest, NodesCompleteATlsHandshakeOnLoopback)
{
    auto nodes = call("GET", "/v1/nodes").data()["nodes"];
    ASSERT_GE(nodes.size(), 30u);
    auto host = nodes[0]["host"].get<std::string>();
    int nodePort = std::stoi(host.substr(host.find(':') + 1));

    SSL_CTX *tls = SSL_CTX_new(TLS_client_method());
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(nodePort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    SSL *ssl = SSL_new(tls);
    SSL_set_fd(ssl, fd);
    // The node's hostname is sent as SNI for the handshake.
    SSL_set_tlsext_host_name(ssl, nodes[0]["hostname"].get<std::string>().c_str());
    EXPECT_EQ(SSL_connect(ssl), 1);
    EXPECT_EQ(SSL_write(ssl, "ping", 4), 4);
    // The node must echo exactly the four bytes written.
    char buf[8] = {};
    EXPECT_EQ(SSL_read(ssl, buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), "ping");
    SSL_free(ssl);
    close(fd);
    SSL_CTX_free(tls);
}

TEST_F(ConfigTest, StreamBurstsForTheClientsTests)
{
    auto a = newAccount();
    // revision reads the document's revision through a config request, and each such call adds to
    // the request counts checked later.
    const auto revision = [&] {
        return call("GET", "/v1/me/config", nullptr, a.access).data()["revision"].get<int>();
    };
    const int before = revision();
    // This clears the request counts, so the counts below cover only this test. The DELETE itself
    // is not recorded.
    ASSERT_EQ(admin("DELETE", "/admin/requests").status, 204);
    // Queued before the stream opens: the next stream takes it.
    ASSERT_EQ(admin("POST", "/admin/accounts/" + a.id + "/config/stream-burst",
                    {{"events", 3}, {"hold_first_read", true}})
                  .status,
              204);
    // The burst was queued before this stream opened, so this stream receives it.
    StreamReader stream(port(), a.access);
    ASSERT_TRUE(stream.waitCount("event: config_changed", 1));
    // The read answers with the document of the first event, once the other two are written.
    EXPECT_EQ(revision(), before + 1);
    EXPECT_TRUE(stream.waitCount("event: config_changed", 3));
    EXPECT_EQ(revision(), before + 3);
    const auto counts = admin("GET", "/admin/requests").data()["counts"];
    // Two config reads come from the two revision() calls, and one stream request from the reader.
    EXPECT_EQ(counts["GET /api/v1/me/config"], 2);
    EXPECT_EQ(counts["GET /api/v1/me/config/stream"], 1);
    EXPECT_FALSE(counts.contains("DELETE /api/admin/requests"));

    // A line that never ends: it grows at each keep-alive and no line end follows.
    ASSERT_EQ(
        admin("POST", "/admin/accounts/" + a.id + "/config/stream-burst", {{"line_bytes", 100000}})
            .status,
        204);
    // The reader waits for "data: " followed by 100000 + 2048 x characters. The line has grown
    // past its requested size, and no newline comes after it.
    ASSERT_TRUE(stream.waitFor("data: " + std::string(100000 + 2048, 'x')));
    const auto text = stream.text();
    EXPECT_EQ(text.find('\n', text.find("data: x")), std::string::npos);

    // The second stream is open before the close burst. The close must end it quickly rather than
    // by timeout.
    StreamReader second(port(), a.access);
    ASSERT_TRUE(second.waitFor(": keep-alive"));
    ASSERT_EQ(
        admin("POST", "/admin/accounts/" + a.id + "/config/stream-burst", {{"close", true}}).status,
        204);
    EXPECT_FALSE(second.waitFor("never-sent-marker"));
    EXPECT_TRUE(second.finished());
}

} // namespace
} // namespace devserver::test
