#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kc {

// The content-policy engine: a built-in bundle of categories with the user's overrides and
// personal overlay. Thread-safe.
class PolicyEngine {
public:
    PolicyEngine();

    [[nodiscard]] std::string statusJson() const;
    // Empty on success, else the error text.
    std::string setCategoryEnabled(const std::string &code, bool enabled);
    std::string setUserOverlay(bool disabled, const std::string &overlayJson);

    [[nodiscard]] size_t overlaySize() const;

private:
    struct Category {
        std::string code;
        std::string name;
        std::string description;
        std::string defaultAction;
        bool serverEnabled;
        int ruleCount;
        std::optional<bool> userOverride;
    };

    mutable std::mutex m_mutex;
    std::vector<Category> m_categories;
    bool m_disabled = false;
    nlohmann::json m_overlay = nlohmann::json::array();
};

} // namespace kc
