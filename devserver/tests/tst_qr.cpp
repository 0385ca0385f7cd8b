// QR sign-in: start, approve, poll; single use, expiry, rejection and rate limits.

#include "fixture.h"

namespace devserver::test {
namespace {

class QrTest : public ServerTest {
protected:
    static json start(const std::string &deviceId = "qr-dev")
    {
        json body = device(deviceId);
        auto r = call("POST", "/v1/auth/qr/start", body);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.data();
    }
    static int poll(const std::string &nonce, Answer *out = nullptr,
                    const std::string &agent = "korvan-test/1.0")
    {
        httplib::Client cli("127.0.0.1", port());
        auto r = cli.Get("/api/v1/auth/qr/poll?nonce=" + httplib::detail::encode_query_param(nonce),
                         {{"User-Agent", agent}, {"Content-Type", "application/json"}});
        if (out && r)
            *out = {r->status, r->body, r->headers};
        return r ? r->status : 0;
    }
    static int approve(const std::string &token, const std::string &nonce)
    {
        return call("POST", "/v1/auth/qr/approve",
                    {{"nonce", nonce}, {"device_label", "Windows (via QR)"}}, token)
            .status;
    }
    void SetUp() override { advance(120); } // a fresh rate-limit window per test
};

TEST_F(QrTest, ApprovedCodeSignsInOnceWithTheApproversAccount)
{
    auto approver = newAccount();
    auto s = start();
    auto nonce = s["nonce"].get<std::string>();
    EXPECT_TRUE(s["expires_at"].is_number_integer());
    EXPECT_EQ(s["ttl_seconds"], 120);

    EXPECT_EQ(poll(nonce), 202);
    EXPECT_EQ(approve(approver.access, nonce), 204);
    EXPECT_EQ(approve(approver.access, nonce), 409);
    Answer a;
    ASSERT_EQ(poll(nonce, &a), 200);
    auto session = a.data();
    auto me = call("GET", "/v1/me", nullptr, session["access_token"]).data();
    EXPECT_EQ(me["account_id"], approver.id);
    EXPECT_EQ(poll(nonce), 410) << "the code is spent";

    auto sessions = call("GET", "/v1/me/sessions", nullptr, approver.access).data()["sessions"];
    bool labelled = false;
    for (auto &x : sessions)
        labelled = labelled || x["device_label"] == "Windows (via QR)";
    EXPECT_TRUE(labelled);
    EXPECT_EQ(poll("never-issued"), 404);
}

TEST_F(QrTest, ExpiredCodesAnswer410ToPollAndApprove)
{
    auto approver = newAccount();
    auto nonce = start()["nonce"].get<std::string>();
    advance(121);
    EXPECT_EQ(poll(nonce), 410);
    EXPECT_EQ(approve(approver.access, nonce), 410);
}

TEST_F(QrTest, AnotherPollerOfAnApprovedCodeIsRejected)
{
    auto approver = newAccount();
    auto nonce = start()["nonce"].get<std::string>();
    EXPECT_EQ(approve(approver.access, nonce), 204);
    EXPECT_EQ(poll(nonce, nullptr, "someone-else/2.0"), 401);
    EXPECT_EQ(poll(nonce), 401) << "a rejected code stays rejected";
}

TEST_F(QrTest, ApprovalNeedsASessionAndRoomForTheDevice)
{
    auto nonce = start("qr-new-device")["nonce"].get<std::string>();
    EXPECT_EQ(approve("kat_bogus", nonce), 401);
    auto full = newAccount("full-1");
    login(full.email, full.password, "full-2");
    EXPECT_EQ(approve(full.access, nonce), 403);
}

TEST_F(QrTest, StartsAreRateLimitedPerClient)
{
    int limited = 0;
    for (int i = 0; i < 6; ++i)
        if (call("POST", "/v1/auth/qr/start", device("qr-dev")).status == 429)
            ++limited;
    EXPECT_EQ(limited, 2); // the fixture allows four a minute
    advance(61);
    EXPECT_EQ(call("POST", "/v1/auth/qr/start", device("qr-dev")).status, 200);
}

TEST_F(QrTest, ApprovalsAreRateLimitedPerAccount)
{
    auto approver = newAccount();
    int limited = 0;
    for (int i = 0; i < 11; ++i)
        if (approve(approver.access, "no-such-nonce-" + std::to_string(i)) == 429)
            ++limited;
    EXPECT_EQ(limited, 1);
}

} // namespace
} // namespace devserver::test
