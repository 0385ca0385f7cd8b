// The policy engine's status and switches, and the XDG autostart entry.
#include "coretest.h"

#include <filesystem>
#include <fstream>

using nlohmann::json;
namespace fs = std::filesystem;

// Runs on the shared core fixture and checks the policy engine's JSON status, its per-category
// switches and the user overlay, then the XDG autostart entry. The policy tests change
// process-wide state and set it back before they end, so later tests start from the defaults. The
// autostart test steers the entry's location through HOME and XDG_CONFIG_HOME, which it sets on
// the test process itself. It then checks the file's content, its removal and how Hidden=true is
// treated.
TEST_F(CoreTest, PolicyStatusAndCategorySwitches)
{
    // Every category must carry its string fields, a server flag, a rule count and a user_override
    // that is either null or a boolean.
    json status = json::parse(core().text(core().getPolicyStatus()));
    EXPECT_EQ(status["active"], true);
    EXPECT_TRUE(status["bundle_rev"].is_number());
    EXPECT_TRUE(status["active_rule_count"].is_number_integer());
    ASSERT_TRUE(status["categories"].is_array());
    ASSERT_FALSE(status["categories"].empty());
    for (const auto &category : status["categories"]) {
        for (const char *key : {"code", "name", "description", "default_action", "action_override"})
            EXPECT_TRUE(category[key].is_string()) << key;
        EXPECT_TRUE(category["server_enabled"].is_boolean());
        EXPECT_TRUE(category["rule_count"].is_number_integer());
        EXPECT_TRUE(category["user_override"].is_null() || category["user_override"].is_boolean());
    }
    // first is a copy taken before the switch, so its server_enabled and rule_count keep the
    // earlier values.
    const auto first = status["categories"][0];
    const std::string code = first["code"];
    const bool wasOn = first["server_enabled"];
    const int rules = status["active_rule_count"];

    // This turns the first category to the opposite of its server default. An empty text means
    // success.
    ASSERT_EQ(core().text(core().setPolicyCategoryEnabled(code.c_str(), wasOn ? 0 : 1)), "");
    status = json::parse(core().text(core().getPolicyStatus()));
    EXPECT_EQ(status["categories"][0]["user_override"], !wasOn);
    // A category with 40 rules that was on lowers the active count by 40; one that was off raises
    // it by 40.
    const int ruleDelta = first["rule_count"].get<int>() * (wasOn ? -1 : 1);
    EXPECT_EQ(status["active_rule_count"], rules + ruleDelta);

    // An unknown code is refused with an error text that names it.
    const std::string unknown = core().text(core().setPolicyCategoryEnabled("no-such", 1));
    EXPECT_NE(unknown.find("no-such"), std::string::npos);
    // Restores the process-wide state for the next test.
    core().text(core().setPolicyCategoryEnabled(code.c_str(), wasOn ? 1 : 0));
}

TEST_F(CoreTest, PolicyOverlayIsValidatedAndKept)
{
    // An overlay must be an array of objects, each with a non-empty string value. type and action
    // may be left out, but when present they must be strings, so a null type or a numeric action
    // fails.
    const std::vector<std::pair<const char *, bool>> cases = {
        {"[]", true},
        {R"([{"type":"domain_suffix","value":"bank.example","action":"bypass"}])", true},
        {R"([{"value":"bank.example"}])", true},
        {R"(["bank.example"])", false},
        {R"([{"type":"domain_suffix","value":""}])", false},
        {R"([{"value":"bank.example","action":5}])", false},
        {R"([{"type":null,"value":"bank.example"}])", false},
    };
    for (const auto &[overlay, valid] : cases) {
        SCOPED_TRACE(overlay);
        EXPECT_EQ(core().text(core().setUserPolicyOverlay(0, overlay)).empty(), valid);
    }
    // Sets the overlay and the disabled flag, expects success and returns the resulting status.
    const auto rulesWith = [](const char *overlay, int disabled) {
        EXPECT_EQ(core().text(core().setUserPolicyOverlay(disabled, overlay)), "");
        return json::parse(core().text(core().getPolicyStatus()));
    };
    const json none = rulesWith("[]", 0);
    const json two = rulesWith(R"([{"value":"a.example"},{"value":"b.example"}])", 0);
    // Each overlay entry adds exactly one active rule.
    EXPECT_EQ(two["active_rule_count"].get<int>(), none["active_rule_count"].get<int>() + 2);
    // With the policy disabled the status reports it inactive and gives a non-empty reason.
    const json off = rulesWith("[]", 1);
    EXPECT_EQ(off["active"], false);
    EXPECT_NE(off["reason"], "");
    // Re-enables the policy with an empty overlay so the next test sees the default state.
    rulesWith("[]", 0);
}

TEST_F(CoreTest, AutostartEntryFollowsXdgConfigHome)
{
    const fs::path home = m_dir / "home";
    const fs::path xdg = m_dir / "xdg";
    ::setenv("HOME", home.c_str(), 1);
    struct Case {
        const char *xdgValue; // nullptr: unset
        fs::path entry;
    };
    // An absolute XDG_CONFIG_HOME holds the entry in its autostart folder. When the variable is
    // unset or relative, the entry falls back to HOME/.config/autostart.
    const std::vector<Case> cases = {
        {xdg.c_str(), xdg / "autostart" / "korvan.desktop"},
        {nullptr, home / ".config" / "autostart" / "korvan.desktop"},
        {"relative/dir", home / ".config" / "autostart" / "korvan.desktop"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.entry.string());
        if (tc.xdgValue)
            ::setenv("XDG_CONFIG_HOME", tc.xdgValue, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        // Each case must start with no entry, which the previous case's uninstall ensures.
        EXPECT_EQ(core().isAutostartInstalled(), 0);
        ASSERT_EQ(core().text(core().installAutostart("")), "");
        EXPECT_EQ(core().isAutostartInstalled(), 1);
        std::ifstream in(tc.entry);
        const std::string entry(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
        // The Exec line must name this test binary, as resolved through /proc/self/exe, inside
        // double quotes.
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        EXPECT_NE(entry.find("Exec=\"" + self + "\""), std::string::npos) << entry;
        ASSERT_EQ(core().text(core().uninstallAutostart()), "");
        EXPECT_FALSE(fs::exists(tc.entry));
        EXPECT_EQ(core().isAutostartInstalled(), 0);
        EXPECT_EQ(core().text(core().uninstallAutostart()), "") << "removing twice is fine";
    }
    // An entry the desktop switched off does not count.
    ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    ASSERT_EQ(core().text(core().installAutostart("")), "");
    // Appends Hidden=true to the installed file, after which the entry must no longer count as
    // installed.
    std::ofstream(xdg / "autostart" / "korvan.desktop", std::ios::app) << "Hidden=true\n";
    EXPECT_EQ(core().isAutostartInstalled(), 0);
}
