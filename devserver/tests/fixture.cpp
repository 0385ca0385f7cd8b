/*
 * Gives each test suite one DevServer on a SQLite file in a per-process temporary directory, with
 * demo data, short token and QR lifetimes, and a clock read from a shared atomic that tests move
 * forward by hand. raw, call and admin each open a fresh httplib client to the loopback port,
 * prefix the path with /api, and collect the response into an Answer whose status stays 0 when
 * nothing came back. newAccount and login build on call by merging the device fields into the
 * sign-in body, so a test gets a registered account and its token pair in one line.
 */
#include "fixture.h"

#include <filesystem>

namespace devserver::test {

// The name match ignores case and the first match wins. An absent header and an empty one both
// give "".
std::string Answer::header(const std::string &k) const
{
    for (const auto &[name, value] : headers)
        if (strcasecmp(name.c_str(), k.c_str()) == 0)
            return value;
    return {};
}

// The server keys a device by platform and id, and platform is fixed here, so reusing an id signs
// in as the same device while a new id adds a device to the account.
json device(const std::string &id)
{
    return {{"device_label", "Windows"},
            {"device_id", id},
            {"platform", "windows"},
            {"hw_id_kind", "cookie"},
            {"device_model", "TEST-PC"}};
}

void ServerTest::SetUpTestSuite()
{
    Options o;
    // Port 0 lets the server take a free port, which port() reads back.
    o.port = 0;
    // The pid in the directory name keeps parallel test processes on separate databases. Removing
    // the directory first drops leftovers of an earlier process with the same pid.
    auto dir = std::filesystem::temp_directory_path() /
               ("korvan-devserver-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    o.dbPath = (dir / "db.sqlite3").string();
    o.seedDemo = true;
    o.adminToken = kAdmin;
    o.accessTtl = 600;
    o.qrTtl = 120;
    o.qrStartLimit = 4;
    o.keepAliveMs = 100;
    o.threads = 32;
    o.quiet = true;
    // The lambda reads the atomic on every call, so advance() moves the server's time at once. For
    // example, advance(601) puts tokens issued before it past the 600 s accessTtl.
    o.clock = [] {
        return clock.load();
    };
    server = std::make_unique<DevServer>(o);
    server->start();
}

void ServerTest::TearDownTestSuite()
{
    // The path is read before reset because context() is reached through the server.
    auto db = std::filesystem::path(server->context().options.dbPath);
    server.reset();
    std::filesystem::remove_all(db.parent_path());
}

Answer ServerTest::raw(const std::string &method, const std::string &path, const std::string &body,
                       const std::string &token)
{
    httplib::Client cli("127.0.0.1", port());
    cli.set_read_timeout(10, 0);
    httplib::Headers headers = {{"User-Agent", "korvan-test/1.0"}};
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    // Starting as a failed result means an unlisted method, such as "PATCH", sends nothing and
    // yields status 0.
    httplib::Result r{nullptr, httplib::Error::Unknown};
    std::string url = "/api" + path;
    if (method == "GET")
        r = cli.Get(url, headers);
    else if (method == "POST")
        r = cli.Post(url, headers, body, "application/json");
    else if (method == "PUT")
        r = cli.Put(url, headers, body, "application/json");
    else if (method == "DELETE")
        r = cli.Delete(url, headers, body, "application/json");
    Answer a;
    if (r) {
        a.status = r->status;
        a.body = r->body;
        a.headers = r->headers;
    }
    return a;
}

Answer ServerTest::call(const std::string &method, const std::string &path, const json &body,
                        const std::string &token, httplib::Headers extra)
{
    // With extra headers only GET is sent as GET; every other method goes out as POST.
    if (extra.empty())
        return raw(method, path, body.is_null() ? std::string() : body.dump(), token);
    httplib::Client cli("127.0.0.1", port());
    extra.emplace("User-Agent", "korvan-test/1.0");
    if (!token.empty())
        extra.emplace("Authorization", "Bearer " + token);
    auto r = method == "GET" ? cli.Get("/api" + path, extra)
                             : cli.Post("/api" + path, extra, body.dump(), "application/json");
    Answer a;
    if (r) {
        a.status = r->status;
        a.body = r->body;
        a.headers = r->headers;
    }
    return a;
}

Answer ServerTest::admin(const std::string &method, const std::string &path, const json &body)
{
    httplib::Client cli("127.0.0.1", port());
    httplib::Headers h = {{"X-Admin-Token", kAdmin}};
    std::string text = body.is_null() ? std::string() : body.dump();
    // Unlisted methods go out as POST. Admin answers keep no headers, so header() on them is
    // always empty.
    auto r = method == "GET"      ? cli.Get("/api" + path, h)
             : method == "PUT"    ? cli.Put("/api" + path, h, text, "application/json")
             : method == "DELETE" ? cli.Delete("/api" + path, h)
                                  : cli.Post("/api" + path, h, text, "application/json");
    Answer a;
    if (r) {
        a.status = r->status;
        a.body = r->body;
    }
    return a;
}

std::string ServerTest::uniqueEmail()
{
    static std::atomic<int> n{0};
    return "user" + std::to_string(++n) + "-" + std::to_string(getpid()) + "@korvan.test";
}

ServerTest::Account ServerTest::newAccount(const std::string &deviceId)
{
    Account a;
    a.email = uniqueEmail();
    a.password = "s3cret-pass";
    json body = {
        {"email", a.email}, {"password", a.password}, {"language", "en"}, {"referral_code", ""}};
    body.update(device(deviceId));
    auto r = call("POST", "/v1/auth/register", body);
    // EXPECT rather than ASSERT, so a failed registration still returns an Account, with empty
    // tokens, and the calling test fails on its own checks.
    EXPECT_EQ(r.status, 201) << r.body;
    auto j = r.data();
    a.access = j.value("access_token", "");
    a.refresh = j.value("refresh_token", "");
    // The register answer is read only for tokens; the account id comes from /v1/me with the new
    // access token.
    a.id = call("GET", "/v1/me", nullptr, a.access).data().value("account_id", "");
    return a;
}

json ServerTest::login(const std::string &email, const std::string &password,
                       const std::string &deviceId, int *status)
{
    json body = {{"email", email}, {"password", password}, {"language", "en"}};
    body.update(device(deviceId));
    auto r = call("POST", "/v1/auth/login", body);
    // On a failed request, data() is a discarded JSON value, not an exception.
    if (status)
        *status = r.status;
    return r.data();
}

} // namespace devserver::test
