#include "win/autostart.h"

#include "wintest.h"

#include <windows.h>

#include <shellapi.h>

using namespace korvan::win;

namespace {

const std::wstring kName = L"KorvanTest";

// How Windows splits the stored command line when it starts the program at log-on.
std::vector<std::wstring> splitCommand(const std::wstring &command)
{
    int count = 0;
    wchar_t **args = CommandLineToArgvW(command.c_str(), &count);
    std::vector<std::wstring> out;
    for (int i = 0; args && i < count; ++i)
        out.emplace_back(args[i]);
    LocalFree(args);
    return out;
}

} // namespace

WT_TEST(installQueryUninstallWithSpacesInThePath)
{
    const std::wstring exe = L"C:\\Program Files\\Korvan VPN\\korvan.exe";
    WT_EQ(uninstallAutostart(kName), 0L);
    WT_CHECK(!isAutostartInstalled(kName));

    WT_EQ(installAutostart(kName, exe), 0L);
    WT_CHECK(isAutostartInstalled(kName));
    const auto command = installedAutostartCommand(kName);
    WT_EQ(command, std::optional<std::wstring>(L"\"" + exe + L"\""));
    if (command)
        WT_EQ(splitCommand(*command), std::vector<std::wstring>{exe});
    // Under the current user's Run key, where Windows looks for it.
    WT_EQ(
        readString(Hive::CurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", kName),
        command);

    // Installing again replaces the entry rather than failing or adding one.
    const std::wstring moved = L"D:\\Apps\\Korvan\\korvan.exe";
    WT_EQ(installAutostart(kName, moved, L"--minimized"), 0L);
    const auto replaced = installedAutostartCommand(kName);
    if (replaced)
        WT_EQ(splitCommand(*replaced), (std::vector<std::wstring>{moved, L"--minimized"}));

    WT_EQ(uninstallAutostart(kName), 0L);
    WT_CHECK(!isAutostartInstalled(kName));
    WT_EQ(uninstallAutostart(kName), 0L);
}

WT_TEST(unusableInputsAreRefused)
{
    struct Row {
        const char *label;
        std::wstring name;
        std::wstring path;
    };
    const Row rows[] = {
        {"empty path", kName, L""},
        {"quote in path", kName, L"C:\\a\" b\\korvan.exe"},
        {"default value", L"", L"C:\\korvan.exe"},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        WT_CHECK(installAutostart(r.name, r.path) != 0L);
        WT_CHECK(!isAutostartInstalled(kName));
    }
    WT_CHECK(uninstallAutostart(L"") != 0L);
}

WT_TEST(anEntryThatIsNotTextIsNotInstalled)
{
    WT_EQ(writeDword(Hive::CurrentUser, runKey(), kName, 1), 0L);
    WT_CHECK(!isAutostartInstalled(kName));
    WT_EQ(uninstallAutostart(kName), 0L);
    WT_CHECK(!valueExists(Hive::CurrentUser, runKey(), kName));
}

WT_MAIN
