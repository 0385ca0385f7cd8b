// The stand-in core's log file must be where the client looks for it: the client names
// "{local app data}\korvan\korvan.log", with local app data from LOCALAPPDATA or, without it,
// from the shell's known folder (korvan::win::knownFolderPath).
#include "corelog.h"
#include "win/shellfolders.h"

#include "wintest.h"

#include <windows.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Where the client looks, by its own rule.
std::optional<fs::path> clientCoreLogPath()
{
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size > 1) {
        std::wstring value(size, L'\0');
        value.resize(GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), size));
        if (fs::path(value).is_absolute())
            return (fs::path(value) / L"korvan" / L"korvan.log").lexically_normal();
    }
    const auto folder = korvan::win::knownFolderPath(korvan::win::KnownFolder::LocalAppData);
    if (!folder)
        return std::nullopt;
    return (fs::path(*folder) / L"korvan" / L"korvan.log").lexically_normal();
}

std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One case: what LOCALAPPDATA holds ("" removes it). Set through the C runtime, which also
// sets the process environment: the core reads the former, the client the latter.
void checkCoreWritesWhereTheClientLooks(const wchar_t *localAppData, const char *label)
{
    wintest::row() = label;
    WT_CHECK(_wputenv_s(L"LOCALAPPDATA", localAppData) == 0);
    const auto expected = clientCoreLogPath();
    WT_CHECK(expected.has_value());
    const auto actual = kc::coreLogPath();
    WT_CHECK(actual.has_value());
    if (!expected || !actual)
        return;
    WT_EQ(fs::path(*actual).lexically_normal().wstring(), expected->wstring());

    std::error_code ec;
    fs::remove(*expected, ec);
    const std::string line = std::string("probe for ") + label;
    kc::coreLog(line);
    WT_CHECK(readAll(*expected).find(line) != std::string::npos);
    fs::remove(*expected, ec);
}

} // namespace

WT_TEST(coreLogIsWhereTheClientLooks)
{
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    WT_CHECK(n > 0 && n < MAX_PATH);
    const fs::path planted = fs::path(temp) / L"korvan-corelog-test";
    fs::create_directories(planted);

    checkCoreWritesWhereTheClientLooks(planted.wstring().c_str(), "LOCALAPPDATA set");
    checkCoreWritesWhereTheClientLooks(L"", "LOCALAPPDATA removed");
    checkCoreWritesWhereTheClientLooks(L"relative\\folder", "LOCALAPPDATA relative");

    std::error_code ec;
    fs::remove_all(planted, ec);
}

WT_MAIN
