/*
 * Drives setDarkTitleBar with a fake attribute setter that records each call, to pin down the
 * order of attempts. Attribute 20 is tried first, and attribute 19 only when 20 fails. The result
 * returned is that of the last attempt. The recorded calls live in file-level globals, so each
 * case clears them first.
 */
#include "win/titlebar.h"

#include "wintest.h"

#include <windows.h>

using namespace korvan::win;

namespace {

// One recorded setter call; value is -1 when the size does not match a BOOL.
struct Call {
    unsigned long attribute;
    BOOL value;
    unsigned long size;
    bool operator==(const Call &) const = default;
};

std::vector<Call> g_calls;
long g_result20 = S_OK;
// g_result20 and g_result19 are the results the fake returns for attribute 20 and for every other
// attribute. Each row sets both before calling.
long g_result19 = S_OK;

long fakeSetter(void *, unsigned long attribute, const void *value, unsigned long size)
{
    // The BOOL is read only when the size says one was passed, so a smaller buffer is never read
    // past its end.
    g_calls.push_back(
        {attribute, size == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1, size});
    return attribute == 20 ? g_result20 : g_result19;
}

[[maybe_unused]] std::string show(const Call &c)
{
    return "(" + std::to_string(c.attribute) + ", " + std::to_string(c.value) + ", " +
           std::to_string(c.size) + ")";
}

} // namespace

WT_TEST(newAttributeFirstThenTheOlderOne)
{
    void *const window = reinterpret_cast<void *>(0x1234);
    struct Row {
        const char *label;
        bool dark;
        long result20, result19;
        std::vector<Call> calls;
        long result;
    };
    // Size 4 is sizeof(BOOL). In the last row both attempts fail, and E_FAIL, the second result,
    // is what comes back.
    const Row rows[] = {
        {"dark, current build", true, S_OK, S_OK, {{20, TRUE, 4}}, S_OK},
        {"light, current build", false, S_OK, S_OK, {{20, FALSE, 4}}, S_OK},
        {"dark, older build", true, E_INVALIDARG, S_OK, {{20, TRUE, 4}, {19, TRUE, 4}}, S_OK},
        {"light, older build", false, E_INVALIDARG, S_OK, {{20, FALSE, 4}, {19, FALSE, 4}}, S_OK},
        {"neither known", true, E_INVALIDARG, E_FAIL, {{20, TRUE, 4}, {19, TRUE, 4}}, E_FAIL},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        g_calls.clear();
        g_result20 = r.result20;
        g_result19 = r.result19;
        WT_EQ(setDarkTitleBar(window, r.dark, fakeSetter), r.result);
        WT_EQ(g_calls, r.calls);
    }
}

WT_TEST(noWindowNoCall)
{
    g_calls.clear();
    // A null window is rejected with E_INVALIDARG before the setter is reached. The second call
    // repeats this with the default setter.
    WT_EQ(setDarkTitleBar(nullptr, true, fakeSetter), static_cast<long>(E_INVALIDARG));
    WT_CHECK(g_calls.empty());
    WT_EQ(setDarkTitleBar(nullptr, true), static_cast<long>(E_INVALIDARG));
}

WT_MAIN
