// Malformed bodies, the admin guard, the injected faults, the nodes and generated servers.

#include "fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace devserver::test {
namespace {

// The suite shares the one server of ServerTest with the other suites.
class RobustnessTest : public ServerTest {};

TEST_F(RobustnessTest, MalformedOrWronglyTypedBodiesGet400)
{
    auto a = newAccount();
    struct Endpoint {
        const char *method, *path;
    } endpoints[] = {
        {"POST", "/v1/auth/register"},
        {"POST", "/v1/auth/login"},
        {"POST", "/v1/auth/passphrase/login"},
        {"POST", "/v1/auth/passphrase/signup"},
        {"POST", "/v1/auth/web-handoff/exchange"},
        {"POST", "/v1/auth/refresh"},
        {"POST", "/v1/auth/qr/approve"},
        {"PUT", "/v1/me/policy"},
        {"POST", "/v1/me/auth/email"},
        {"POST", "/v1/support/tickets"},
        {"POST", "/v1/support/tickets/tkt_demo/messages"},
        {"POST", "/v1/support/client-errors"},
        {"DELETE", "/v1/me"},
    };
    // Every field the listed endpoints read is given a number, so each endpoint meets a wrongly
    // typed field whatever it reads.
    json wrongTypes = {{"email", 1},      {"password", 1}, {"account_number", 1},
                       {"passphrase", 1}, {"token", 1},    {"refresh_token", 1},
                       {"nonce", 1},      {"body", 1},     {"message", 1},
                       {"overlay", 1},    {"confirm", 1},  {"device_id", 1}};
    // The bodies are plain text, a JSON array, a JSON string, a truncated object, and an object of
    // wrongly typed fields.
    const std::string bodies[] = {"not json", "[1,2]", "\"text\"",
                                  "{\"email\": ", wrongTypes.dump()};
    for (const auto &e : endpoints) {
        for (const auto &body : bodies) {
            auto r = raw(e.method, e.path, body, a.access);
            EXPECT_EQ(r.status, 400) << e.method << " " << e.path << " with " << body;
            EXPECT_TRUE(r.data().contains("error")) << e.path << ": " << r.body;
        }
    }
    // DELETE /v1/me was among the endpoints above, and the account must have survived every one of
    // its bad bodies.
    EXPECT_EQ(call("GET", "/v1/me", nullptr, a.access).status, 200) << "DELETE /v1/me did nothing";
}

TEST_F(RobustnessTest, OversizedBodiesAreRefused)
{
    // 2 << 20 is 2,097,152 characters. The GET afterwards shows the server keeps answering after
    // refusing the body.
    std::string huge(2 << 20, 'x');
    auto r = raw("POST", "/v1/auth/login", "{\"email\":\"" + huge + "\"}");
    EXPECT_EQ(r.status, 413);
    EXPECT_EQ(call("GET", "/v1/public/updates/windows").status, 200) << "still serving";
}

TEST_F(RobustnessTest, AdminInterfaceNeedsItsToken)
{
    httplib::Client cli("127.0.0.1", port());
    struct Case {
        httplib::Headers headers;
        int status;
    } cases[] = {{{}, 403},
                 {{{"X-Admin-Token", "wrong"}}, 403},
                 {{{"X-Admin-Token", kAdmin + "x"}}, 403},
                 {{{"Authorization", "Bearer " + kAdmin}}, 200},
                 {{{"X-Admin-Token", kAdmin}}, 200}};
    for (const auto &c : cases) {
        auto r = cli.Get("/api/admin/accounts?email=demo@korvan.test", c.headers);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
    }
    // A user's access token is no admin token.
    auto a = newAccount();
    auto r =
        cli.Get("/api/admin/accounts?email=" + a.email, {{"Authorization", "Bearer " + a.access}});
    EXPECT_EQ(r->status, 403);
}

TEST_F(RobustnessTest, FaultsHitTheNextMatchingRequestsOnly)
{
    // Each fault must be accepted with 201 before the requests it should affect.
    auto hit = [&](json fault) {
        EXPECT_EQ(admin("POST", "/admin/faults", fault).status, 201) << fault.dump();
    };
    // The trailing * matches both the windows and the linux update paths, and count 2 allows
    // exactly two faulted answers before normal service.
    hit({{"path", "/api/v1/public/updates/*"},
         {"count", 2},
         {"status", 503},
         {"body", "{\"error\":\"maintenance\"}"}});
    // A request to a non-matching path does not use up the fault's count.
    EXPECT_EQ(call("GET", "/v1/locations").status, 200) << "other paths are untouched";
    auto first = call("GET", "/v1/public/updates/windows");
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.body, "{\"error\":\"maintenance\"}");
    EXPECT_EQ(call("GET", "/v1/public/updates/linux").status, 503);
    EXPECT_EQ(call("GET", "/v1/public/updates/windows").status, 200);

    // The status stays 200 while the body no longer parses, so data() is discarded.
    hit({{"path", "/api/v1/locations"}, {"kind", "not_json"}, {"method", "GET"}});
    auto garbled = call("GET", "/v1/locations");
    EXPECT_EQ(garbled.status, 200);
    EXPECT_TRUE(garbled.data().is_discarded());

    // The connection ends without a response, so status stays 0, and the next call is normal, so a
    // fault without count hits once.
    hit({{"path", "/api/v1/locations"}, {"kind", "drop"}});
    EXPECT_EQ(call("GET", "/v1/locations").status, 0) << "no answer at all";
    EXPECT_EQ(call("GET", "/v1/locations").status, 200);

    hit({{"path", "/api/v1/locations"}, {"kind", "delay"}, {"delay_ms", 50}});
    EXPECT_EQ(call("GET", "/v1/locations").status, 200) << "a delayed answer is a normal one";

    // Clearing the faults removes this 5-count fault before any request reaches it.
    hit({{"path", "/api/v1/locations"}, {"count", 5}});
    EXPECT_EQ(admin("DELETE", "/admin/faults").status, 204);
    EXPECT_EQ(call("GET", "/v1/locations").status, 200);
    // An unknown kind is refused with 400.
    EXPECT_EQ(admin("POST", "/admin/faults", {{"path", "/x"}, {"kind", "explode"}}).status, 400);
}

// This server is built without an adminToken, so admin routes answer 404 even when an empty
// X-Admin-Token is sent.
TEST(AdminOff, WithoutATokenTheAdminInterfaceIsAbsent)
{
    Options o;
    o.port = 0;
    o.dbPath = ":memory:";
    o.nodes = false;
    o.threads = 4;
    DevServer s(o);
    s.start();
    httplib::Client cli("127.0.0.1", s.port());
    auto r = cli.Post("/api/admin/accounts", {{"X-Admin-Token", ""}}, "{}", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
}

} // namespace
} // namespace devserver::test

namespace devserver::test {
namespace {

// A plain TCP connection to a loopback port; -1 when refused.
int connectTo(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(std::uint16_t(port));
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(RobustnessTest, NodesCountHandshakesAndCanGoSilent)
{
    // Resetting the node statistics first lets the counts below start from zero.
    ASSERT_EQ(admin("DELETE", "/admin/nodes").status, 204);
    // A delay of -1 makes the node silent; -2 is refused further down.
    ASSERT_EQ(admin("PUT", "/admin/servers/de-fra-01", {{"delay_ms", -1}}).status, 204);
    const int port = ctx().nodePort("de-fra-01");
    ASSERT_GT(port, 0);
    int first = connectTo(port), second = connectTo(port);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const char hello[] = "\x16\x03\x01\x00\x05hello";
    ASSERT_GT(send(first, hello, sizeof hello - 1, MSG_NOSIGNAL), 0);
    // A silent node takes what it is sent and never answers.
    pollfd p{first, POLLIN, 0};
    // A 300 ms poll returning 0 means no data arrived and the connection was not closed.
    EXPECT_EQ(poll(&p, 1, 300), 0);
    auto stats = admin("GET", "/admin/nodes").data();
    // Both connections count as handshakes although only the first sent data, and both were open
    // at once, hence max_concurrent 2.
    EXPECT_EQ(stats["handshakes"]["de-fra-01"], 2);
    EXPECT_EQ(stats["max_concurrent"], 2);
    close(first);
    close(second);
    EXPECT_EQ(admin("PUT", "/admin/servers/de-fra-01", {{"delay_ms", 5}}).status, 204);
    // Only -1 is accepted as a negative delay, and an unknown server id gives 404.
    EXPECT_EQ(admin("PUT", "/admin/servers/de-fra-01", {{"delay_ms", -2}}).status, 400);
    EXPECT_EQ(admin("PUT", "/admin/servers/nope", {{"delay_ms", 5}}).status, 404);
}

TEST(GeneratedServers, SpreadOverManyCountriesWithNodes)
{
    Options o;
    o.port = 0;
    o.dbPath = ":memory:";
    o.seedServers = 150;
    o.quiet = true;
    DevServer server(o);
    server.start();
    auto &db = *server.context().db;
    EXPECT_EQ(db.one("SELECT COUNT(*) FROM servers")->i64(0), 150);
    // 150 servers are expected over exactly 68 countries, with more distinct cities than
    // countries, some servers without a hostname, and some jurisdictions that differ from their
    // city's country.
    EXPECT_EQ(db.one("SELECT COUNT(DISTINCT country) FROM cities")->i64(0), 68);
    EXPECT_GT(db.one("SELECT COUNT(*) FROM servers WHERE hostname = ''")->i64(0), 0);
    EXPECT_GT(db.one("SELECT COUNT(*) FROM servers s JOIN cities c ON c.id = s.city_id "
                     "WHERE s.jurisdiction != c.country")
                  ->i64(0),
              0);
    EXPECT_GT(db.one("SELECT COUNT(DISTINCT city_id) FROM servers")->i64(0), 68);
    // A generated server id also gets a node port.
    EXPECT_GT(server.context().nodePort("de-g0001"), 0);
    server.stop();
}

// A listening socket on a loopback port; -1 when the port is taken.
int listenOn(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(std::uint16_t(port));
    // Binding fails when the port is already taken, which is how the caller learns it is in use.
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One run of the server on a database file: the node ports its documents name.
std::map<std::string, int> nodePortsOfARun(const std::string &dbPath)
{
    Options o;
    o.port = 0;
    o.dbPath = dbPath;
    o.seedDemo = true;
    o.threads = 4;
    o.quiet = true;
    DevServer server(o);
    server.start();
    std::map<std::string, int> ports;
    httplib::Client cli("127.0.0.1", server.port());
    auto answer = cli.Get("/api/v1/nodes");
    const json nodes =
        answer && answer->status == 200 ? json::parse(answer->body)["nodes"] : json();
    if (nodes.is_array()) {
        for (const auto &node : nodes) {
            const auto host = node["host"].get<std::string>();
            // The port is the text after the first colon of "host:port".
            ports[node["id"].get<std::string>()] = std::stoi(host.substr(host.find(':') + 1));
        }
    }
    server.stop();
    return ports;
}

TEST(NodePorts, KeptAcrossARestartOnTheSameDatabase)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvan-devserver-ports-" + std::to_string(getpid()));
    // Leftovers from an earlier process with the same pid are removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "db.sqlite3").string();

    const auto first = nodePortsOfARun(db);
    // The demo seed must yield at least 30 nodes for the comparison to mean anything.
    ASSERT_GE(first.size(), 30u);
    // While the server is down, another program takes one node's port.
    const int squatter = listenOn(first.at("de-fra-01"));
    ASSERT_GE(squatter, 0);
    const auto second = nodePortsOfARun(db);
    close(squatter);
    ASSERT_EQ(second.size(), first.size());
    for (const auto &[id, port] : first) {
        if (id != "de-fra-01") {
            // Every node except the one whose port was taken keeps its port on the second run.
            EXPECT_EQ(second.at(id), port) << id;
        }
    }
    EXPECT_GT(second.at("de-fra-01"), 0);
    // The blocked node must have moved to a different, valid port.
    EXPECT_NE(second.at("de-fra-01"), first.at("de-fra-01"));
    // The port it moved to is the one kept from then on.
    const auto third = nodePortsOfARun(db);
    // A third run matches the second exactly, so the moved port was stored.
    EXPECT_EQ(third, second);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace devserver::test
