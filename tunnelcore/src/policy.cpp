/*
 * Holds a fixed bundle of content-policy categories together with the user's per-category
 * overrides and a personal overlay. statusJson reports each category with its effective enabled
 * state, and counts active rules as the rule counts of the enabled categories plus one per overlay
 * item, or zero when the account disabled the policy. setCategoryEnabled records an override for
 * one category. setUserOverlay checks the whole overlay before it replaces the stored one. One
 * mutex guards all the state.
 */
#include "policy.h"

namespace kc {

using nlohmann::json;

namespace {
// Reported as bundle_rev in the status document.
constexpr int bundleRevision = 1;
}

// Six fixed categories; the fields follow Category's order: code, name, description, default
// action, enabled by default, rule count, and no user override.
PolicyEngine::PolicyEngine()
    : m_categories{
          {"ads", "Ads and trackers", "Advertising and tracking domains", "block", true, 1200, {}},
          {"malware",
           "Malware and phishing",
           "Known malicious and phishing sites",
           "block",
           true,
           800,
           {}},
          {"adult", "Adult content", "Sites with adult content", "block", false, 400, {}},
          {"local_banking",
           "Local banks",
           "Domestic banking sites go direct",
           "direct",
           true,
           60,
           {}},
          {"local_government",
           "Government services",
           "Domestic government portals go direct",
           "direct",
           false,
           40,
           {}},
          {"streaming",
           "Streaming",
           "Video and music streaming through the tunnel",
           "tunnel",
           true,
           120,
           {}},
      }
{}

std::string PolicyEngine::statusJson() const
{
    std::lock_guard lock(m_mutex);
    json categories = json::array();
    int activeRules = 0;
    for (const auto &c : m_categories) {
        // A user override wins over the bundle default: adult is off by default, but an override
        // of true adds its 400 rules.
        const bool enabled = c.userOverride.value_or(c.serverEnabled);
        if (enabled)
            activeRules += c.ruleCount;
        categories.push_back({{"code", c.code},
                              {"name", c.name},
                              {"description", c.description},
                              {"default_action", c.defaultAction},
                              {"server_enabled", c.serverEnabled},
                              {"user_override", c.userOverride ? json(*c.userOverride) : json()},
                              {"action_override", ""},
                              {"rule_count", c.ruleCount}});
    }
    // Each overlay item counts as one rule. With the defaults, ads, malware, local_banking and
    // streaming give 1200+800+60+120 = 2180 rules, and three overlay items make it 2183.
    activeRules += static_cast<int>(m_overlay.size());
    // When disabled, the categories are still listed, but the active count is reported as 0.
    json status = {{"active", !m_disabled},
                   {"reason", m_disabled ? "disabled_by_account" : ""},
                   {"bundle_rev", bundleRevision},
                   {"active_rule_count", m_disabled ? 0 : activeRules},
                   {"categories", std::move(categories)}};
    return status.dump();
}

std::string PolicyEngine::setCategoryEnabled(const std::string &code, bool enabled)
{
    std::lock_guard lock(m_mutex);
    for (auto &c : m_categories) {
        // Linear search by exact code; an unknown code leaves every category unchanged.
        if (c.code == code) {
            c.userOverride = enabled;
            return {};
        }
    }
    return "unknown policy category \"" + code + "\"";
}

std::string PolicyEngine::setUserOverlay(bool disabled, const std::string &overlayJson)
{
    // Parsing without exceptions: text that is not valid JSON yields a discarded value instead of
    // throwing.
    const json overlay = json::parse(overlayJson, nullptr, false);
    if (overlay.is_discarded())
        return "policy overlay is not valid JSON";
    if (!overlay.is_array())
        return "policy overlay must be a JSON array";
    // The first bad item is reported by its index. Nothing is stored on an error, m_disabled
    // included.
    for (size_t i = 0; i < overlay.size(); ++i) {
        const auto &item = overlay[i];
        const std::string where = "policy overlay item " + std::to_string(i);
        if (!item.is_object())
            return where + " is not an object";
        // value must be non-empty text; type and action are optional but must be text when
        // present; other keys are not checked.
        const auto value = item.find("value");
        if (value == item.end() || !value->is_string() ||
            value->get_ref<const std::string &>().empty())
            return where + " has no \"value\" text";
        for (const char *key : {"type", "action"}) {
            const auto it = item.find(key);
            if (it != item.end() && !it->is_string())
                return where + ": \"" + key + "\" must be text";
        }
    }
    // The lock is taken only to store the result, so the flag and the overlay change together.
    std::lock_guard lock(m_mutex);
    m_disabled = disabled;
    m_overlay = overlay;
    return {};
}

size_t PolicyEngine::overlaySize() const
{
    std::lock_guard lock(m_mutex);
    return m_overlay.size();
}

} // namespace kc
