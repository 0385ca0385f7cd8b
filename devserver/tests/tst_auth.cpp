// Sign-in by e-mail, passphrase, hand-off and Google; refresh rotation, logout, device limit.

#include "fixture.h"

#include "crypto.h"

#include <fstream>
#include <regex>

namespace devserver::test {
namespace {

class AuthTest : public ServerTest {};

// Each row is sent as a JSON body to its path, and the answer's status is checked. A 400 answer
// must name the password exactly when mentionsPassword is set, and any 2xx answer must carry a
// token pair.
TEST_F(AuthTest, RegisterAndLoginAnswerTheMappedStatuses)
{
    // The account gives an e-mail that is already taken and a working password. The other-case row
    // swaps the first four characters of that e-mail for USER, so a 409 there shows addresses are
    // compared without regard to case.
    auto existing = newAccount();
    // name only labels failure messages; status is the expected HTTP code; mentionsPassword is
    // read only for rows that expect 400.
    struct Case {
        const char *name, *path;
        std::string email, password;
        int status;
        bool mentionsPassword;
    } cases[] = {
        {"new account", "/v1/auth/register", uniqueEmail(), "g00d-enough", 201, false},
        {"taken e-mail", "/v1/auth/register", existing.email, "g00d-enough", 409, false},
        {"taken e-mail in other case", "/v1/auth/register", "USER" + existing.email.substr(4),
         "g00d-enough", 409, false},
        {"short password", "/v1/auth/register", uniqueEmail(), "a1", 400, true},
        {"letters only", "/v1/auth/register", uniqueEmail(), "abcdefghij", 400, true},
        {"bad e-mail", "/v1/auth/register", "no-at-sign", "g00d-enough", 400, false},
        {"right password", "/v1/auth/login", existing.email, existing.password, 200, false},
        {"wrong password", "/v1/auth/login", existing.email, "wrong-pass1", 401, false},
        {"unknown e-mail", "/v1/auth/login", uniqueEmail(), "g00d-enough", 401, false},
    };
    for (const auto &c : cases) {
        // language and referral_code go out empty. Every row uses the same device id, so repeated
        // sign-ins to the existing account reuse one device instead of counting new ones against
        // the limit.
        json body = {
            {"email", c.email}, {"password", c.password}, {"language", ""}, {"referral_code", ""}};
        body.update(device("dev-main"));
        auto r = call("POST", c.path, body);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        // The body is lowered byte by byte so that "Password" also matches. The cast to unsigned
        // char keeps std::tolower defined for bytes above 127, such as UTF-8 text.
        std::string lower = r.body;
        for (auto &ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // A 400 about the e-mail must not blame the password, and a weak-password 400 must say so.
        // That is why the bad e-mail row expects false.
        if (c.status == 400) {
            EXPECT_EQ(lower.find("password") != std::string::npos, c.mentionsPassword) << c.name;
        }
        // 2xx covers both 201 from register and 200 from login. Both must return string tokens and
        // a numeric expires_in.
        if (c.status / 100 == 2) {
            auto j = r.data();
            EXPECT_TRUE(j["access_token"].is_string()) << c.name;
            EXPECT_TRUE(j["refresh_token"].is_string()) << c.name;
            EXPECT_TRUE(j["expires_in"].is_number()) << c.name;
        }
    }
}

TEST_F(AuthTest, SecretsAndTokensAreStoredOnlyHashed)
{
    auto a = newAccount();
    auto row = ctx().db->one("SELECT password_hash FROM accounts WHERE id = ?", {a.id});
    ASSERT_TRUE(row);
    // rfind with position 0 tests for a prefix, so the stored value must begin with the argon2id
    // encoded-hash marker.
    EXPECT_EQ(row->str(0).rfind("$argon2id$", 0), 0u);
    // The raw access token must not appear as a key, but its crypto::digest must, so lookups hash
    // the presented token first.
    EXPECT_FALSE(ctx().db->one("SELECT 1 FROM access_tokens WHERE hash = ?", {a.access}));
    EXPECT_TRUE(
        ctx().db->one("SELECT 1 FROM access_tokens WHERE hash = ?", {crypto::digest(a.access)}));
}

TEST_F(AuthTest, DeviceLimitCountsDistinctDevicesAndFreesOnRemoval)
{
    // The argument is the device id of the first sign-in. With the two-device limit noted here,
    // limit-2 fills the plan and limit-3 is the first to be refused.
    auto a = newAccount("limit-1"); // free plan: two devices
    int status = 0;
    login(a.email, a.password, "limit-2", &status);
    EXPECT_EQ(status, 200);
    login(a.email, a.password, "limit-3", &status);
    EXPECT_EQ(status, 403);
    // Signing in again on limit-1 still gets 200, because an id already on the account does not
    // take a new slot.
    login(a.email, a.password, "limit-1", &status);
    EXPECT_EQ(status, 200) << "a known device is not a new one";

    // Removing either listed device frees a slot, so limit-3 is then accepted. Which one is
    // removed does not matter.
    auto devices = call("GET", "/v1/me/devices", nullptr, a.access).data()["devices"];
    ASSERT_EQ(devices.size(), 2u);
    auto id = devices[0]["id"].get<std::string>();
    EXPECT_EQ(call("DELETE", "/v1/me/devices/" + id, nullptr, a.access).status, 204);
    login(a.email, a.password, "limit-3", &status);
    EXPECT_EQ(status, 200);
}

TEST_F(AuthTest, RefreshRotatesAndReuseEndsTheFamily)
{
    auto a = newAccount();
    auto first = call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}});
    ASSERT_EQ(first.status, 200) << first.body;
    auto next = first.data();
    // Every refresh hands out a new refresh token, and the new access token works at once.
    EXPECT_NE(next["refresh_token"], a.refresh);
    EXPECT_EQ(call("GET", "/v1/me", nullptr, next["access_token"]).status, 200);

    // The old token again: rejected, and the rotated one dies with it.
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}}).status, 401);
    // Presenting the spent token revokes its whole family: the rotated refresh token and its
    // access token are refused too. An unknown token is also 401.
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", next["refresh_token"]}}).status,
              401);
    EXPECT_EQ(call("GET", "/v1/me", nullptr, next["access_token"]).status, 401);
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", "krt_unknown"}}).status, 401);
}

TEST_F(AuthTest, LogoutAndSessionRevocationEndRefresh)
{
    auto a = newAccount();
    // Logout answers 204 even for an unknown token, so the answer does not show whether a token
    // existed. The logged-out refresh token then stops working.
    EXPECT_EQ(call("POST", "/v1/auth/logout", {{"refresh_token", a.refresh}}).status, 204);
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}}).status, 401);
    EXPECT_EQ(call("POST", "/v1/auth/logout", {{"refresh_token", "krt_unknown"}}).status, 204);

    // A fresh sign-in makes a second session. Only this one is listed, because ended sessions are
    // left out.
    auto other = login(a.email, a.password, "dev-main");
    auto sessions =
        call("GET", "/v1/me/sessions", nullptr, other["access_token"]).data()["sessions"];
    ASSERT_EQ(sessions.size(), 1u) << "the logged-out session is not listed";
    for (const char *key : {"id", "device_label", "ip_address", "user_agent", "created_at",
                            "last_used_at", "expires_at"})
        EXPECT_TRUE(sessions[0].contains(key)) << key;
    // These values come from the test client's User-Agent and its loopback connection.
    EXPECT_EQ(sessions[0]["user_agent"], "korvan-test/1.0");
    EXPECT_EQ(sessions[0]["ip_address"], "127.0.0.1");
    auto id = sessions[0]["id"].get<std::string>();
    // Deleting a session by id ends its refresh token as well.
    EXPECT_EQ(call("DELETE", "/v1/me/sessions/" + id, nullptr, other["access_token"]).status, 204);
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", other["refresh_token"]}}).status,
              401);
}

TEST_F(AuthTest, AccessTokensExpireAfterTheirLifetime)
{
    auto a = newAccount();
    // After 599 s the token still works and after 601 s it is refused, so its lifetime lies
    // between the two, for example 600 s. The refresh token outlives it and yields a working one.
    advance(599);
    EXPECT_EQ(call("GET", "/v1/me", nullptr, a.access).status, 200);
    advance(2);
    EXPECT_EQ(call("GET", "/v1/me", nullptr, a.access).status, 401);
    auto fresh = call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}}).data();
    EXPECT_EQ(call("GET", "/v1/me", nullptr, fresh["access_token"]).status, 200);
}

TEST_F(AuthTest, PassphraseSignupGivesTheShownFormsAndSignsInAgain)
{
    // An empty passphrase asks the server to generate one. A passphrase chosen by the client is
    // refused at the end of this test.
    json body = {{"passphrase", ""}, {"language", "en"}, {"referral_code", ""}};
    body.update(device("phrase-dev"));
    auto r = call("POST", "/v1/auth/passphrase/signup", body);
    ASSERT_EQ(r.status, 201) << r.body;
    auto j = r.data();
    auto number = j["account_number"].get<std::string>();
    auto phrase = j["passphrase"].get<std::string>();
    // The account number is two groups of four characters from A–Z and 2–7. The passphrase is five
    // lowercase words joined by hyphens.
    EXPECT_TRUE(std::regex_match(number, std::regex("[A-Z2-7]{4}-[A-Z2-7]{4}"))) << number;
    EXPECT_TRUE(std::regex_match(phrase, std::regex("[a-z]+(-[a-z]+){4}"))) << phrase;
    EXPECT_TRUE(j["access_token"].is_string());

    // For example, "ABCD-EFGH" becomes "abcdefgh". Login must accept this form, so the server
    // ignores case and the dash.
    std::string lowerNoDash = number.substr(0, 4) + number.substr(5);
    for (auto &c : lowerNoDash)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // The rows are: the exact form, the normalised form, a passphrase with an extra character, and
    // an unknown number.
    struct Case {
        std::string number, phrase;
        int status;
    } cases[] = {{number, phrase, 200},
                 {lowerNoDash, phrase, 200},
                 {number, phrase + "x", 401},
                 {"AAAA-AAAA", phrase, 401}};
    for (const auto &c : cases) {
        json login = {{"account_number", c.number}, {"passphrase", c.phrase}, {"language", ""}};
        login.update(device("phrase-dev"));
        EXPECT_EQ(call("POST", "/v1/auth/passphrase/login", login).status, c.status) << c.number;
    }
    auto stored =
        ctx().db->one("SELECT passphrase_hash FROM accounts WHERE account_number = ?", {number});
    ASSERT_TRUE(stored);
    // The passphrase must not appear as plain text inside the stored hash.
    EXPECT_EQ(stored->str(0).find(phrase), std::string::npos);

    body["passphrase"] = "chosen-by-client";
    EXPECT_EQ(call("POST", "/v1/auth/passphrase/signup", body).status, 400);
}

TEST_F(AuthTest, HandoffTokensAreSingleUseAndExpire)
{
    auto a = newAccount();
    // mint has the admin endpoint issue a hand-off token for the account with the given lifetime.
    // exchange redeems it for the dev-main device and returns only the status.
    auto mint = [&](int ttl) {
        return admin("POST", "/admin/handoff", {{"account_id", a.id}, {"ttl_seconds", ttl}})
            .data()["token"]
            .get<std::string>();
    };
    auto exchange = [&](const std::string &token) {
        json body = {{"token", token}};
        body.update(device("dev-main"));
        return call("POST", "/v1/auth/web-handoff/exchange", body).status;
    };
    auto token = mint(60);
    EXPECT_EQ(exchange(token), 200);
    // A spent token gives 410 and a never-issued one gives 404. A token past its 60 s lifetime,
    // here after 61 s, also gives 410.
    EXPECT_EQ(exchange(token), 410);
    EXPECT_EQ(exchange("kho_never-minted"), 404);
    auto late = mint(60);
    advance(61);
    EXPECT_EQ(exchange(late), 410);
}

TEST_F(AuthTest, HandoffRefusedAtTheDeviceLimitStaysUsable)
{
    // With two devices on the account the plan is full, so ho-3 is a new device over the limit.
    auto a = newAccount("ho-1");
    login(a.email, a.password, "ho-2");
    // ttl_seconds is left out here, so the server's default lifetime applies.
    auto token = admin("POST", "/admin/handoff", {{"account_id", a.id}}).data()["token"];
    auto exchange = [&](const std::string &deviceId) {
        json body = {{"token", token}};
        body.update(device(deviceId));
        return call("POST", "/v1/auth/web-handoff/exchange", body).status;
    };
    // The 403 refusal does not spend the token. The same token then works from the known device
    // ho-1 and is spent only after that success.
    EXPECT_EQ(exchange("ho-3"), 403);
    EXPECT_EQ(exchange("ho-1"), 200);
    EXPECT_EQ(exchange("ho-1"), 410);
}

// This is a plain TEST with no fixture. It builds its own server twice, first without and then
// with the token file, each on its own database.
TEST(GoogleSignIn, AnswersOnlyWithAnAcceptedTokenFile)
{
    // The directory name carries the process id, so concurrent runs do not share files.
    auto dir =
        std::filesystem::temp_directory_path() / ("korvan-google-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "tokens.json";
    // The file maps each accepted id_token to a subject and an e-mail. Any token not listed counts
    // as forged.
    std::ofstream(file) << R"({"good-token": {"sub": "g-123", "email": "g@korvan.test"}})";
    for (bool enabled : {false, true}) {
        Options o;
        // Port 0 lets the OS choose a port, and s.port() reports the one it picked.
        o.port = 0;
        o.dbPath = (dir / (enabled ? "on.db" : "off.db")).string();
        o.nodes = false;
        o.threads = 8;
        if (enabled)
            o.googleTokensFile = file.string();
        DevServer s(o);
        s.start();
        httplib::Client cli("127.0.0.1", s.port());
        // Here the /api prefix is written out by hand. If there is no response the lambda returns
        // 0, so the expectation fails instead of dereferencing a null result.
        auto post = [&](const std::string &token) {
            json body = {{"id_token", token}, {"language", ""}, {"referral_code", ""}};
            body.update(device("g-dev"));
            auto r = cli.Post("/api/v1/auth/oauth/google", body.dump(), "application/json");
            return r ? r->status : 0;
        };
        if (!enabled) {
            // Without the token file the endpoint answers 503 whatever the token is.
            EXPECT_EQ(post("good-token"), 503);
            continue;
        }
        EXPECT_EQ(post("good-token"), 200);
        EXPECT_EQ(post("good-token"), 200) << "the same Google account signs in again";
        EXPECT_EQ(post("forged-token"), 401);
        // Two successful sign-ins with the same subject must leave exactly one account row.
        auto n = s.context().db->one("SELECT COUNT(*) FROM accounts WHERE oauth_subject = 'g-123'");
        EXPECT_EQ(n->i64(0), 1);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace devserver::test
