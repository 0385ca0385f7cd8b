#include "win/deviceinfo.h"
#include "win/registry.h"

#include "wintest.h"

#include <windows.h>

#include <cwctype>

using namespace korvan::win;

namespace {

bool looksLikeGuid(const std::wstring &s)
{
    if (s.size() != 36)
        return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != L'-' : !std::iswxdigit(s[i]))
            return false;
    }
    return true;
}

} // namespace

WT_TEST(machineGuidIsReadFromTheMachineHive)
{
    const auto guid = machineGuid();
    WT_CHECK(guid.has_value());
    if (guid)
        WT_CHECK(looksLikeGuid(*guid));
    // The same value as the system's own reader of the 64-bit view finds.
    wchar_t raw[64] = {};
    DWORD size = sizeof raw;
    WT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                       RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, raw, &size),
          0L);
    WT_EQ(guid, std::optional<std::wstring>(raw));
    WT_EQ(machineGuid(), guid);
}

WT_TEST(sqmMachineIdIsAbsentUntilPresent)
{
    const std::wstring key = L"SOFTWARE\\Microsoft\\SQMClient";
    WT_EQ(deleteValue(Hive::LocalMachine, key, L"MachineId"), 0L);
    WT_EQ(sqmMachineId(), std::nullopt);
    WT_EQ(writeString(Hive::LocalMachine, key, L"MachineId", L""), 0L);
    WT_EQ(sqmMachineId(), std::nullopt);
    WT_EQ(writeString(Hive::LocalMachine, key, L"MachineId",
                      L"{0F336951-38F5-43F5-8A6C-0595EFA7C0B4}"),
          0L);
    WT_EQ(sqmMachineId(), std::optional<std::wstring>(L"{0F336951-38F5-43F5-8A6C-0595EFA7C0B4}"));
    WT_EQ(deleteValue(Hive::LocalMachine, key, L"MachineId"), 0L);
}

WT_TEST(productNameIsCorrectedForWindows11)
{
    struct Row {
        const wchar_t *name;
        unsigned long build;
        const wchar_t *expected;
    };
    const Row rows[] = {
        {L"Windows 10 Pro", 19045, L"Windows 10 Pro"},
        {L"Windows 10 Pro", 21999, L"Windows 10 Pro"},
        {L"Windows 10 Pro", 22000, L"Windows 11 Pro"},
        {L"Windows 10 Enterprise LTSC 2010", 26100, L"Windows 11 Enterprise LTSC 2011"},
        {L"Windows 7", 7601, L"Windows 7"},
        {L"", 22631, L""},
    };
    for (const Row &r : rows) {
        wintest::row() = wintest::narrow(r.name) + " " + std::to_string(r.build);
        WT_EQ(productNameForBuild(r.name, r.build), std::wstring(r.expected));
    }
}

WT_TEST(productNameComesFromTheRegistry)
{
    const std::wstring key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    const auto name = readString(Hive::LocalMachine, key, L"ProductName");
    const auto build = readString(Hive::LocalMachine, key, L"CurrentBuildNumber");
    WT_CHECK(name && !name->empty());
    WT_CHECK(build && !build->empty());
    if (name && build)
        WT_EQ(windowsProductName(), std::optional(productNameForBuild(*name, std::stoul(*build))));
}

WT_TEST(computerNameIsTheHostName)
{
    wchar_t expected[256] = {};
    DWORD size = 256;
    WT_CHECK(GetComputerNameExW(ComputerNameDnsHostname, expected, &size));
    const auto name = computerName();
    WT_EQ(name, std::optional<std::wstring>(expected));
    if (name)
        WT_CHECK(!name->empty() && name->find(L'\0') == std::wstring::npos);
}

WT_MAIN
