#include "win/registry.h"

#include "wintest.h"

#include <windows.h>

using namespace korvan::win;

namespace {

const std::wstring kKey = L"Software\\KorvanTests\\Registry";

enum class Kind { String, Dword, Qword, MultiString, Binary };

void writeSample(Kind kind, const std::wstring &name)
{
    Status status = ERROR_SUCCESS;
    switch (kind) {
    case Kind::String:
        status = writeString(Hive::CurrentUser, kKey, name, L"1");
        break;
    case Kind::Dword:
        status = writeDword(Hive::CurrentUser, kKey, name, 1);
        break;
    case Kind::Qword:
        status = writeQword(Hive::CurrentUser, kKey, name, 1);
        break;
    case Kind::MultiString:
        status = writeMultiString(Hive::CurrentUser, kKey, name, {L"1"});
        break;
    case Kind::Binary:
        status = writeBinary(Hive::CurrentUser, kKey, name, {1, 0, 0, 0});
        break;
    }
    WT_EQ(status, 0L);
}

bool readsAs(Kind kind, const std::wstring &name)
{
    switch (kind) {
    case Kind::String:
        return readString(Hive::CurrentUser, kKey, name).has_value();
    case Kind::Dword:
        return readDword(Hive::CurrentUser, kKey, name).has_value();
    case Kind::Qword:
        return readQword(Hive::CurrentUser, kKey, name).has_value();
    case Kind::MultiString:
        return readMultiString(Hive::CurrentUser, kKey, name).has_value();
    case Kind::Binary:
        return readBinary(Hive::CurrentUser, kKey, name).has_value();
    }
    return false;
}

// Raw write in a chosen view, bypassing the code under test.
LSTATUS rawWrite(HKEY hive, REGSAM view, const std::wstring &key, const std::wstring &name,
                 DWORD type, const void *data, DWORD size)
{
    HKEY k = nullptr;
    LSTATUS s = RegCreateKeyExW(hive, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &k,
                                nullptr);
    if (s != ERROR_SUCCESS)
        return s;
    s = RegSetValueExW(k, name.c_str(), 0, type, static_cast<const BYTE *>(data), size);
    RegCloseKey(k);
    return s;
}

void cleanKey()
{
    WT_EQ(deleteTree(Hive::CurrentUser, kKey), 0L);
}

} // namespace

WT_TEST(stringsRoundTrip)
{
    cleanKey();
    const std::vector<std::wstring> values = {L"", L"plain", L"with spaces and \"quotes\"",
                                              L"\u041a\u043e\u0440\u0432\u0430\u043d \u4e2d\u6587",
                                              std::wstring(5000, L'x')};
    for (size_t i = 0; i < values.size(); ++i) {
        wintest::row() = "value " + std::to_string(i);
        WT_EQ(writeString(Hive::CurrentUser, kKey, L"s", values[i]), 0L);
        WT_EQ(readString(Hive::CurrentUser, kKey, L"s"), std::optional(values[i]));
    }
}

WT_TEST(numbersRoundTrip)
{
    cleanKey();
    for (std::uint32_t v : {0u, 1u, 0x7fffffffu, 0xffffffffu}) {
        wintest::row() = "dword " + std::to_string(v);
        WT_EQ(writeDword(Hive::CurrentUser, kKey, L"d", v), 0L);
        WT_EQ(readDword(Hive::CurrentUser, kKey, L"d"), std::optional(v));
    }
    for (std::uint64_t v : {0ull, 1ull, 0x100000000ull, 0xffffffffffffffffull}) {
        wintest::row() = "qword " + std::to_string(v);
        WT_EQ(writeQword(Hive::CurrentUser, kKey, L"q", v), 0L);
        WT_EQ(readQword(Hive::CurrentUser, kKey, L"q"), std::optional(v));
    }
}

WT_TEST(multiStringsAndBinaryRoundTrip)
{
    cleanKey();
    const std::vector<std::vector<std::wstring>> lists = {
        {}, {L""}, {L"a"}, {L"a", L"b"}, {L"a", L"", L"b"}, {L"", L"a"}, {L"a", L""}, {L"", L""}};
    for (size_t i = 0; i < lists.size(); ++i) {
        wintest::row() = "list " + wintest::show(lists[i]);
        WT_EQ(writeMultiString(Hive::CurrentUser, kKey, L"m", lists[i]), 0L);
        WT_EQ(readMultiString(Hive::CurrentUser, kKey, L"m"), std::optional(lists[i]));
    }
    const std::vector<std::vector<std::uint8_t>> blobs = {{}, {0}, {0, 255, 1, 0, 0}};
    for (size_t i = 0; i < blobs.size(); ++i) {
        wintest::row() = "blob " + std::to_string(i);
        WT_EQ(writeBinary(Hive::CurrentUser, kKey, L"b", blobs[i]), 0L);
        WT_EQ(readBinary(Hive::CurrentUser, kKey, L"b"), std::optional(blobs[i]));
    }
}

WT_TEST(wrongTypeReadsAsAbsent)
{
    cleanKey();
    const Kind kinds[] = {Kind::String, Kind::Dword, Kind::Qword, Kind::MultiString, Kind::Binary};
    for (Kind written : kinds) {
        const std::wstring name = L"v" + std::to_wstring(static_cast<int>(written));
        writeSample(written, name);
        for (Kind asked : kinds) {
            wintest::row() = "written " + std::to_string(static_cast<int>(written)) + " asked " +
                             std::to_string(static_cast<int>(asked));
            WT_EQ(readsAs(asked, name), asked == written);
        }
        WT_CHECK(valueExists(Hive::CurrentUser, kKey, name));
    }
    // An expandable string is not a plain one, and a DWORD of the wrong size is no DWORD.
    const wchar_t expand[] = L"%TEMP%";
    WT_EQ(rawWrite(HKEY_CURRENT_USER, 0, kKey, L"expand", REG_EXPAND_SZ, expand, sizeof expand),
          0L);
    WT_EQ(readString(Hive::CurrentUser, kKey, L"expand"), std::nullopt);
    const std::uint16_t shortDword = 1;
    WT_EQ(rawWrite(HKEY_CURRENT_USER, 0, kKey, L"short", REG_DWORD, &shortDword, 2), 0L);
    WT_EQ(readDword(Hive::CurrentUser, kKey, L"short"), std::nullopt);
}

WT_TEST(missingKeyAndValueReadAsAbsent)
{
    cleanKey();
    WT_EQ(readString(Hive::CurrentUser, kKey + L"\\Nope", L"x"), std::nullopt);
    WT_EQ(readDword(Hive::CurrentUser, kKey, L"nope"), std::nullopt);
    WT_CHECK(!valueExists(Hive::CurrentUser, kKey, L"nope"));
    WT_EQ(deleteValue(Hive::CurrentUser, kKey, L"nope"), 0L);
    WT_EQ(deleteValue(Hive::CurrentUser, kKey + L"\\Nope", L"x"), 0L);
    WT_EQ(deleteTree(Hive::CurrentUser, kKey + L"\\Nope"), 0L);
    WT_CHECK(deleteTree(Hive::CurrentUser, L"") != 0L);
}

WT_TEST(deleteRemovesValueAndTree)
{
    cleanKey();
    WT_EQ(writeString(Hive::CurrentUser, kKey + L"\\Sub\\Deeper", L"x", L"1"), 0L);
    WT_EQ(writeString(Hive::CurrentUser, kKey, L"y", L"2"), 0L);
    WT_EQ(deleteValue(Hive::CurrentUser, kKey, L"y"), 0L);
    WT_EQ(readString(Hive::CurrentUser, kKey, L"y"), std::nullopt);
    WT_EQ(deleteTree(Hive::CurrentUser, kKey), 0L);
    WT_EQ(readString(Hive::CurrentUser, kKey + L"\\Sub\\Deeper", L"x"), std::nullopt);
    HKEY k = nullptr;
    WT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &k),
          static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

WT_TEST(unterminatedAndPaddedStringsReadCleanly)
{
    cleanKey();
    struct Row {
        const char *label;
        std::wstring raw;
        size_t bytes;
        std::wstring expected;
    };
    const std::wstring abc = L"abc";
    const Row rows[] = {
        {"no terminator", abc, 3 * sizeof(wchar_t), L"abc"},
        {"two terminators", std::wstring(L"abc\0\0", 5), 5 * sizeof(wchar_t), L"abc"},
        {"odd byte count", std::wstring(L"abc\0", 4), 7, L"abc"},
        {"empty data", L"", 0, L""},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        WT_EQ(rawWrite(HKEY_CURRENT_USER, 0, kKey, L"raw", REG_SZ, r.raw.data(),
                       static_cast<DWORD>(r.bytes)),
              0L);
        WT_EQ(readString(Hive::CurrentUser, kKey, L"raw"), std::optional(r.expected));
    }
}

WT_TEST(textsWithNulAreRefused)
{
    cleanKey();
    const std::wstring withNul(L"a\0b", 3);
    WT_CHECK(writeString(Hive::CurrentUser, kKey, L"n", withNul) != 0L);
    WT_CHECK(writeMultiString(Hive::CurrentUser, kKey, L"n", {L"ok", withNul}) != 0L);
    WT_CHECK(!valueExists(Hive::CurrentUser, kKey, L"n"));
}

WT_TEST(multiStringFromOtherWriters)
{
    struct Row {
        std::wstring data;
        std::vector<std::wstring> expected;
    };
    const Row rows[] = {
        {std::wstring(L"a\0b\0\0", 5), {L"a", L"b"}}, // the usual form
        {std::wstring(L"a\0b\0", 4), {L"a", L"b"}},   // final NUL missing
        {std::wstring(L"a\0b", 3), {L"a", L"b"}},     // both missing
        {std::wstring(L"\0", 1), {}},                 // empty list
        {std::wstring(), {}},                         // no data at all
    };
    for (const Row &r : rows) {
        wintest::row() = wintest::show(r.expected);
        WT_EQ(decodeMultiString(r.data), r.expected);
    }
}

WT_TEST(machineHiveUsesThe64BitView)
{
    // A value placed only in the 32-bit view must not be seen, one in the 64-bit view must.
    const std::wstring key = L"Software\\KorvanTests\\View";
    const wchar_t only32[] = L"32";
    const wchar_t only64[] = L"64";
    WT_EQ(rawWrite(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, key, L"only32", REG_SZ, only32,
                   sizeof only32),
          0L);
    WT_EQ(rawWrite(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, key, L"only64", REG_SZ, only64,
                   sizeof only64),
          0L);
    WT_EQ(readString(Hive::LocalMachine, key, L"only32"), std::nullopt);
    WT_EQ(readString(Hive::LocalMachine, key, L"only64"), std::optional<std::wstring>(L"64"));
    WT_EQ(writeString(Hive::LocalMachine, key, L"written", L"w"), 0L);
    HKEY k = nullptr;
    WT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &k),
          0L);
    if (k) {
        WT_EQ(RegQueryValueExW(k, L"written", nullptr, nullptr, nullptr, nullptr), 0L);
        RegCloseKey(k);
    }
    HKEY view32 = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                      &view32) == ERROR_SUCCESS) {
        WT_CHECK(RegQueryValueExW(view32, L"written", nullptr, nullptr, nullptr, nullptr) !=
                 ERROR_SUCCESS);
        RegCloseKey(view32);
    }
    WT_EQ(deleteTree(Hive::LocalMachine, key), 0L);
    HKEY k32 = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &k32) ==
        ERROR_SUCCESS) {
        RegDeleteTreeW(k32, L"KorvanTests");
        RegCloseKey(k32);
    }
}

WT_MAIN
