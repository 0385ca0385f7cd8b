// Announcements, branding, the update record and the locations list.

#include "fixture.h"

namespace devserver::test {
namespace {

// The suite shares the ServerTest server and helpers under its own name.
class ExtrasTest : public ServerTest {};

TEST_F(ExtrasTest, AnnouncementsFollowTheLanguageAndDismissals)
{
    auto a = newAccount();
    // list leaves out the lang query when it is empty. titleOf returns an empty string when the id
    // is absent.
    auto list = [&](const std::string &lang) {
        return call("GET", "/v1/me/announcements" + (lang.empty() ? "" : "?lang=" + lang), nullptr,
                    a.access)
            .data()["announcements"];
    };
    auto titleOf = [](const json &items, const std::string &id) {
        for (auto &i : items)
            if (i["id"] == id)
                return i["title"].get<std::string>();
        return std::string();
    };
    struct Case {
        const char *lang, *title;
    } cases[] = {{"ru", "Плановые работы"},
                 {"en", "Planned maintenance"},
                 {"fa", "Planned maintenance"},
                 {"", "Planned maintenance"}};
    // Russian gets its own title. Other languages, or none, fall back to the English title.
    for (const auto &c : cases)
        EXPECT_EQ(titleOf(list(c.lang), "maint-2026-12"), c.title) << c.lang;

    // Dismissing hides the item for this account only, so a second account still sees
    // announcements.
    EXPECT_EQ(call("POST", "/v1/me/announcements/maint-2026-12/dismiss", nullptr, a.access).status,
              204);
    EXPECT_EQ(titleOf(list("en"), "maint-2026-12"), "");
    // The welcome item refuses dismissal with 409, and an unknown id gives 404.
    EXPECT_EQ(call("POST", "/v1/me/announcements/welcome/dismiss", nullptr, a.access).status, 409);
    EXPECT_EQ(call("POST", "/v1/me/announcements/nope/dismiss", nullptr, a.access).status, 404);
    auto other = newAccount();
    EXPECT_FALSE(
        call("GET", "/v1/me/announcements", nullptr, other.access).data()["announcements"].empty());
}

TEST_F(ExtrasTest, BrandingIsTheAccountsBrand)
{
    auto a = newAccount();
    auto brand = call("GET", "/v1/me/branding", nullptr, a.access).data();
    EXPECT_EQ(brand["brand"]["app_name"], "Korvan");
    EXPECT_EQ(brand["brand"]["primary_color"], "#00E676");
    // A brand set by the admin changes both the brand fields and the tenant's reseller code.
    // Without a token the endpoint answers 401.
    EXPECT_EQ(admin("PUT", "/admin/accounts/" + a.id + "/brand", {{"brand", "aurora"}}).status,
              204);
    brand = call("GET", "/v1/me/branding", nullptr, a.access).data();
    EXPECT_EQ(brand["brand"]["app_name"], "Aurora VPN");
    EXPECT_EQ(brand["tenant"]["reseller_code"], "AURORA");
    EXPECT_EQ(call("GET", "/v1/me/branding").status, 401);
}

TEST_F(ExtrasTest, UpdateRecordIsPublicPerPlatform)
{
    // The update record needs no token. An unknown platform gives 404.
    auto r = call("GET", "/v1/public/updates/windows");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.data()["version"], "0.2.0");
    EXPECT_TRUE(r.data()["url"].is_string());
    EXPECT_EQ(call("GET", "/v1/public/updates/amiga").status, 404);
}

TEST_F(ExtrasTest, LocationsListEveryCountryCityAndServer)
{
    auto countries = call("GET", "/v1/locations").data()["countries"];
    EXPECT_GE(countries.size(), 12u);
    std::size_t servers = 0;
    for (auto &c : countries) {
        EXPECT_EQ(c["code"].get<std::string>().size(), 2u);
        std::size_t inCountry = 0;
        for (auto &city : c["cities"]) {
            EXPECT_FALSE(city["name"].get<std::string>().empty());
            for (auto &s : city["servers"]) {
                EXPECT_TRUE(s["id"].is_string());
                EXPECT_TRUE(s["score"].is_number());
                EXPECT_TRUE(s["traffic_log_enabled"].is_boolean());
                ++inCountry;
            }
        }
        // node_count must equal the servers listed across that country's cities. The totals must
        // reach at least 12 countries and 30 servers.
        EXPECT_EQ(c["node_count"], inCountry);
        servers += inCountry;
    }
    EXPECT_GE(servers, 30u);
}

} // namespace
} // namespace devserver::test
