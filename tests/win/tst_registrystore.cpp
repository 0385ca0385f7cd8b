/*
 * Round-trip checks for RegistryStore against a scratch key under HKEY_CURRENT_USER. Each case
 * rebuilds the key through freshStore, writes values of the four kinds and reads them back through
 * the typed getters, contains and location. Every setter and remove is expected to return 0. A
 * getter is expected to answer std::nullopt whenever the stored value is missing or is of another
 * kind.
 */
#include "win/registrystore.h"

#include "wintest.h"

#include <limits>

using namespace korvan::win;

namespace {

const std::wstring kKey = L"Software\\KorvanTests\\Store";

// Wipes the whole scratch key before handing out a store, so values left by an earlier case or run
// cannot satisfy a read. The check fails the case if the delete returns non-zero.
RegistryStore freshStore()
{
    WT_EQ(deleteTree(Hive::CurrentUser, kKey), 0L);
    return RegistryStore(Hive::CurrentUser, kKey);
}

} // namespace

WT_TEST(eachKindRoundTrips)
{
    RegistryStore store = freshStore();
    for (bool b : {true, false}) {
        WT_EQ(store.setBoolean(L"b", b), 0L);
        WT_EQ(store.boolean(L"b"), std::optional(b));
    }
    // Covers zero, a negative value, a value above 32 bits (2^40 = 1099511627776) and both ends of
    // the 64-bit range. A store that cut values to 32 bits or lost the sign would fail here.
    for (std::int64_t i :
         {std::int64_t(0), std::int64_t(-1), std::int64_t(1) << 40,
          std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        // Labels any failure with the value, so a failed write of -1 prints as "[integer -1] ...".
        wintest::row() = "integer " + std::to_string(i);
        WT_EQ(store.setInteger(L"i", i), 0L);
        WT_EQ(store.integer(L"i"), std::optional(i));
    }
    // Clears the label so that later failures are not attributed to the last integer.
    wintest::row().clear();
    WT_EQ(store.setText(L"t", L"dark"), 0L);
    WT_EQ(store.text(L"t"), std::optional<std::wstring>(L"dark"));
    // The empty entry in the middle must survive the round trip. The empty list written below must
    // read back as an empty list, not as absent.
    const std::vector<std::wstring> list = {L"10.0.0.0/8", L"", L"example.org"};
    WT_EQ(store.setTextList(L"l", list), 0L);
    WT_EQ(store.textList(L"l"), std::optional(list));
    WT_EQ(store.setTextList(L"l", {}), 0L);
    WT_EQ(store.textList(L"l"), std::optional(std::vector<std::wstring>{}));
}

WT_TEST(aValueOfAnotherKindReadsAsAbsent)
{
    RegistryStore store = freshStore();
    WT_EQ(store.setText(L"t", L"1"), 0L);
    WT_EQ(store.setBoolean(L"b", true), 0L);
    WT_EQ(store.setInteger(L"i", 1), 0L);
    WT_EQ(store.setTextList(L"l", {L"1"}), 0L);
    struct Row {
        const wchar_t *name;
        bool text, boolean, integer, list;
    };
    // Each name holds a value of one kind, so exactly one getter per name may answer, while
    // contains still reports every name.
    const Row rows[] = {{L"t", true, false, false, false},
                        {L"b", false, true, false, false},
                        {L"i", false, false, true, false},
                        {L"l", false, false, false, true}};
    for (const Row &r : rows) {
        wintest::row() = wintest::narrow(r.name);
        WT_EQ(store.text(r.name).has_value(), r.text);
        WT_EQ(store.boolean(r.name).has_value(), r.boolean);
        WT_EQ(store.integer(r.name).has_value(), r.integer);
        WT_EQ(store.textList(r.name).has_value(), r.list);
        WT_CHECK(store.contains(r.name));
    }
}

WT_TEST(removeAndContains)
{
    RegistryStore store = freshStore();
    WT_CHECK(!store.contains(L"theme_mode"));
    // Removing a name that does not exist still counts as success.
    WT_EQ(store.remove(L"theme_mode"), 0L);
    WT_EQ(store.setText(L"theme_mode", L"dark"), 0L);
    WT_CHECK(store.contains(L"theme_mode"));
    WT_EQ(store.remove(L"theme_mode"), 0L);
    WT_CHECK(!store.contains(L"theme_mode"));
    WT_EQ(store.text(L"theme_mode"), std::nullopt);
    // location joins the hive's full name, a backslash and the key path.
    WT_EQ(store.location(), std::wstring(L"HKEY_CURRENT_USER\\") + kKey);
}

WT_MAIN
