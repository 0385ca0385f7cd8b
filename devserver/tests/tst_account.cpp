// The account's own resources, sign-in methods, deletion, and isolation between accounts.

#include "fixture.h"

namespace devserver::test {
namespace {

// The suite shares the single server of ServerTest, so each test makes fresh accounts instead of
// relying on an empty database.
class AccountTest : public ServerTest {};

TEST_F(AccountTest, MeDescribesTheAccount)
{
    auto a = newAccount();
    auto me = call("GET", "/v1/me", nullptr, a.access).data();
    EXPECT_EQ(me["email"], a.email);
    EXPECT_EQ(me["plan"], "free");
    EXPECT_EQ(me["has_password"], true);
    EXPECT_EQ(me["has_passphrase"], false);
    EXPECT_EQ(me["email_verified"], false);
    EXPECT_EQ(me["oauth_provider"], "");
    EXPECT_TRUE(me["device_count"].is_number_integer());
    // Registration signed in from the one device "dev-main", hence a count of 1.
    EXPECT_EQ(me["device_count"], 1);
    EXPECT_EQ(call("GET", "/v1/me").status, 401);
    // A token with the right prefix but an unknown value is refused just like no token.
    EXPECT_EQ(call("GET", "/v1/me", nullptr, "kat_forged").status, 401);
}

TEST_F(AccountTest, OneAccountNeverReachesAnothersData)
{
    auto a = newAccount();
    auto b = newAccount();
    // Index 0 is A's only device and only session, both created at registration.
    auto aDevice = call("GET", "/v1/me/devices", nullptr, a.access).data()["devices"][0]["id"];
    auto aSession = call("GET", "/v1/me/sessions", nullptr, a.access).data()["sessions"][0]["id"];
    auto ticket = call("POST", "/v1/support/tickets",
                       {{"subject", "[Other] hi"}, {"category", "other"}, {"body", "hi"}}, a.access)
                      .data()["id"]
                      .get<std::string>();
    // Each of B's requests names one of A's resources and must get 404.
    struct Case {
        const char *method;
        std::string path;
        int status;
    } cases[] = {
        {"DELETE", "/v1/me/devices/" + aDevice.get<std::string>(), 404},
        {"DELETE", "/v1/me/sessions/" + aSession.get<std::string>(), 404},
        {"GET", "/v1/support/tickets/" + ticket, 404},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call(c.method, c.path, nullptr, b.access).status, c.status) << c.path;
    EXPECT_EQ(call("POST", "/v1/support/tickets/" + ticket + "/messages", {{"body", "x"}}, b.access)
                  .status,
              404);
    EXPECT_TRUE(call("GET", "/v1/support/tickets", nullptr, b.access).data()["tickets"].empty());
    // B's config still names B, not A.
    EXPECT_EQ(call("GET", "/v1/me/config", nullptr, b.access).data()["account_id"], b.id);
    // A's things are all still there.
    EXPECT_EQ(call("GET", "/v1/me/devices", nullptr, a.access).data()["devices"].size(), 1u);
    // A refresh that still succeeds shows none of B's attempts revoked A's session.
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}}).status, 200);
}

TEST_F(AccountTest, SignInMethodsCannotRemoveTheLastOne)
{
    auto a = newAccount();
    auto other = newAccount();
    // Email is the only sign-in method here, so removing it is refused with 409.
    EXPECT_EQ(call("DELETE", "/v1/me/auth/email", nullptr, a.access).status, 409);
    // An empty passphrase still yields one in the answer, expected to have four hyphens, that is
    // five parts.
    auto added = call("POST", "/v1/me/auth/passphrase", {{"passphrase", ""}}, a.access);
    ASSERT_EQ(added.status, 200);
    auto phrase = added.data()["passphrase"].get<std::string>();
    auto number = added.data()["account_number"].get<std::string>();
    EXPECT_EQ(std::count(phrase.begin(), phrase.end(), '-'), 4);
    // With a passphrase in place, email is no longer the last method and can go.
    EXPECT_EQ(call("DELETE", "/v1/me/auth/email", nullptr, a.access).status, 204);
    auto me = call("GET", "/v1/me", nullptr, a.access).data();
    EXPECT_EQ(me["has_password"], false);
    EXPECT_EQ(me["has_passphrase"], true);
    EXPECT_EQ(me["account_number"], number);
    EXPECT_EQ(call("DELETE", "/v1/me/auth/passphrase", nullptr, a.access).status, 409);

    struct Case {
        std::string email, password;
        int status;
    } cases[] = {{other.email, "n3w-password", 409},
                 {uniqueEmail(), "weak", 400},
                 {"not-an-address", "n3w-password", 400},
                 {uniqueEmail(), "n3w-password", 204}};
    for (const auto &c : cases)
        EXPECT_EQ(call("POST", "/v1/me/auth/email", {{"email", c.email}, {"password", c.password}},
                       a.access)
                      .status,
                  c.status)
            << c.email;
    EXPECT_EQ(call("DELETE", "/v1/me/auth/passphrase", nullptr, a.access).status, 204);
}

TEST_F(AccountTest, DeletionNeedsTheConfirmationWord)
{
    auto a = newAccount();
    // Missing, lowercase and non-string confirmations all give 400; only the exact text "DELETE"
    // passes.
    for (const json &body : {json::object(), json{{"confirm", "delete"}}, json{{"confirm", 1}}})
        EXPECT_EQ(call("DELETE", "/v1/me", body, a.access).status, 400) << body.dump();
    EXPECT_EQ(call("DELETE", "/v1/me", {{"confirm", "DELETE"}}, a.access).status, 204);
    // After deletion the access token, the refresh token and a password login all give 401.
    EXPECT_EQ(call("GET", "/v1/me", nullptr, a.access).status, 401);
    EXPECT_EQ(call("POST", "/v1/auth/refresh", {{"refresh_token", a.refresh}}).status, 401);
    int status = 0;
    login(a.email, a.password, "dev-main", &status);
    EXPECT_EQ(status, 401);
}

TEST_F(AccountTest, UsageCoversEachPeriodOfTheUsageScreen)
{
    auto a = newAccount();
    // One usage record of 100 bytes up and 900 down, so every period totals 1000.
    admin(
        "POST", "/admin/usage",
        {{"account_id", a.id}, {"server_id", "de-fra-01"}, {"bytes_up", 100}, {"bytes_down", 900}});
    struct Case {
        const char *period;
        std::size_t points;
    } cases[] = {{"1d", 24}, {"7d", 7}, {"30d", 30}, {"90d", 90}};
    for (const auto &c : cases) {
        auto r = call("GET", std::string("/v1/me/usage?period=") + c.period, nullptr, a.access);
        ASSERT_EQ(r.status, 200) << c.period;
        auto u = r.data();
        EXPECT_EQ(u["period"], c.period);
        EXPECT_EQ(u["series"].size(), c.points) << c.period;
        EXPECT_EQ(u["total_bytes"], 1000) << c.period;
        // The remaining quota is the free plan's quota minus the 1000 bytes recorded above.
        EXPECT_EQ(u["quota_remaining"], 10737418240LL - 1000) << "free plan quota";
        EXPECT_EQ(u["plan"], "free");
        auto rows =
            call("GET", std::string("/v1/me/usage/by-node?period=") + c.period, nullptr, a.access)
                .data()["rows"];
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["node_id"], "de-fra-01");
        EXPECT_EQ(rows[0]["bytes_down"], 900);
        EXPECT_EQ(rows[0]["region"], "europe");
    }
    // A period outside the four listed ones is refused.
    EXPECT_EQ(call("GET", "/v1/me/usage?period=2w", nullptr, a.access).status, 400);
}

TEST_F(AccountTest, ReferralsFollowSignUpsWithTheCode)
{
    auto inviter = newAccount();
    auto code = call("GET", "/v1/me/referrals", nullptr, inviter.access)
                    .data()["referral_code"]
                    .get<std::string>();
    // 1000 basis points is a 10% discount.
    EXPECT_EQ(call("GET", "/v1/referrals/preview/" + code).data()["discount_bps"], 1000);
    EXPECT_EQ(call("GET", "/v1/referrals/preview/NOSUCHCODE").status, 404);
    // A two-character code gives 400, while a well-formed unknown code gives 404.
    EXPECT_EQ(call("GET", "/v1/referrals/preview/ab").status, 400);

    json body = {{"email", uniqueEmail()},
                 {"password", "g00d-enough"},
                 {"language", "en"},
                 {"referral_code", " " + code + " "}};
    body.update(device("friend"));
    ASSERT_EQ(call("POST", "/v1/auth/register", body).status, 201);
    auto info = call("GET", "/v1/me/referrals", nullptr, inviter.access).data();
    EXPECT_EQ(info["invited_count"], 1);
    EXPECT_EQ(info["invited"][0]["email"], body["email"]);
    EXPECT_EQ(info["invited"][0]["reward_status"], "pending");
    EXPECT_EQ(info["pending_rewards"], 7);
}

TEST_F(AccountTest, PolicyDocumentRoundTripsAndRejectsBadItems)
{
    auto a = newAccount();
    // A fresh account has an empty override, is not disabled and has no overlay items.
    EXPECT_EQ(call("GET", "/v1/me/policy", nullptr, a.access).data(),
              json({{"override_profile", ""}, {"disabled", false}, {"overlay", json::array()}}));
    json good = {
        {"override_profile", "strict"},
        {"disabled", false},
        {"overlay", {{{"type", "domain_suffix"}, {"value", "a.test"}, {"action", "block"}}}}};
    EXPECT_EQ(call("PUT", "/v1/me/policy", good, a.access).status, 204);
    EXPECT_EQ(call("GET", "/v1/me/policy", nullptr, a.access).data(), good);
    // The overlay as a string, an item as a plain string, an item with an empty value, and
    // disabled as a string are each refused.
    for (const json &bad : {json{{"overlay", "x"}}, json{{"overlay", {"plain"}}},
                            json{{"overlay", {{{"value", ""}}}}}, json{{"disabled", "yes"}}})
        EXPECT_EQ(call("PUT", "/v1/me/policy", bad, a.access).status, 400) << bad.dump();
    // None of the refused bodies changed the stored policy, even in part.
    EXPECT_EQ(call("GET", "/v1/me/policy", nullptr, a.access).data(), good) << "unchanged";
}

} // namespace
} // namespace devserver::test
