#include "win/executable.h"
#include "win/libraryloader.h"

#include "wintest.h"

#include <windows.h>

#include <cstring>

using namespace korvan::win;

namespace {

// Exit codes of the probe child: which korvan.dll it ended up with.
enum Probe {
    Real = 10,
    CwdDecoy = 11,
    PathDecoy = 12,
    LoadFailed = 20,
    NoSymbol = 21,
    Unknown = 22
};

int probe(const char *mode)
{
    void *library = nullptr;
    if (std::strcmp(mode, "app-dir") == 0) {
        std::string error;
        library = loadLibraryFromAppDir(L"korvan.dll", &error);
    } else if (std::strcmp(mode, "restricted-bare-name") == 0) {
        restrictDllSearchPath();
        library = LoadLibraryW(L"korvan.dll");
    } else {
        library = LoadLibraryW(L"korvan.dll");
    }
    if (!library)
        return LoadFailed;
    auto identity = reinterpret_cast<const char *(*)()>(findSymbol(library, "KorvanProbeIdentity"));
    if (!identity)
        return NoSymbol;
    const std::string id = identity();
    return id == "real" ? Real : id == "cwd" ? CwdDecoy : id == "path" ? PathDecoy : Unknown;
}

struct Workspace {
    std::wstring root;
    std::wstring withReal;   // the executable with the real korvan.dll beside it
    std::wstring withoutDll; // the executable alone
    std::wstring cwd;        // a decoy korvan.dll, the children's working directory
    std::wstring pathDir;    // a decoy korvan.dll, first on the children's PATH
    std::vector<std::wstring> files;
};

bool copy(Workspace &ws, const std::wstring &from, const std::wstring &to)
{
    ws.files.push_back(to);
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

Workspace makeWorkspace()
{
    Workspace ws;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    ws.root = std::wstring(temp) + L"korvan-loader-" + std::to_wstring(GetCurrentProcessId());
    ws.withReal = ws.root + L"\\app with real";
    ws.withoutDll = ws.root + L"\\app alone";
    ws.cwd = ws.root + L"\\cwd";
    ws.pathDir = ws.root + L"\\on path";
    for (const auto &dir : {ws.root, ws.withReal, ws.withoutDll, ws.cwd, ws.pathDir})
        CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring self = currentExecutablePath().value_or(L"");
    const std::wstring fixtures = executableDirectory().value_or(L"") + L"\\fixtures\\";
    WT_CHECK(copy(ws, self, ws.withReal + L"\\probe.exe"));
    WT_CHECK(copy(ws, self, ws.withoutDll + L"\\probe.exe"));
    WT_CHECK(copy(ws, fixtures + L"real\\korvan.dll", ws.withReal + L"\\korvan.dll"));
    WT_CHECK(copy(ws, fixtures + L"cwd\\korvan.dll", ws.cwd + L"\\korvan.dll"));
    WT_CHECK(copy(ws, fixtures + L"path\\korvan.dll", ws.pathDir + L"\\korvan.dll"));
    return ws;
}

void removeWorkspace(const Workspace &ws)
{
    for (const auto &f : ws.files)
        DeleteFileW(f.c_str());
    for (const auto &dir : {ws.withReal, ws.withoutDll, ws.cwd, ws.pathDir, ws.root})
        RemoveDirectoryW(dir.c_str());
}

// Runs the probe in appDir with the decoy folder as working directory and first on PATH.
int runProbe(const Workspace &ws, const std::wstring &appDir, const std::wstring &mode)
{
    const std::wstring exe = appDir + L"\\probe.exe";
    std::wstring commandLine = L"\"" + exe + L"\" --probe " + mode;
    std::vector<wchar_t> oldPath(32768);
    const DWORD oldLength = GetEnvironmentVariableW(L"PATH", oldPath.data(), 32768);
    const std::wstring path = ws.pathDir + L";" + std::wstring(oldPath.data(), oldLength);
    SetEnvironmentVariableW(L"PATH", path.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, ws.cwd.c_str(), &si, &pi);
    SetEnvironmentVariableW(L"PATH", oldLength ? oldPath.data() : nullptr);
    if (!started)
        return -1;
    DWORD code = 0;
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        code = static_cast<DWORD>(-2);
    } else {
        GetExitCodeProcess(pi.hProcess, &code);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

} // namespace

WT_TEST(plantedLibrariesNeverWin)
{
    Workspace ws = makeWorkspace();
    struct Row {
        const char *label;
        const std::wstring &appDir;
        const wchar_t *mode;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {"real one beside the executable", ws.withReal, L"app-dir", {Real}},
        {"none beside the executable", ws.withoutDll, L"app-dir", {LoadFailed}},
        {"bare name after restricting the search",
         ws.withoutDll,
         L"restricted-bare-name",
         {LoadFailed}},
        // The decoys are reachable by the ordinary search: the rows above mean something.
        {"bare name, ordinary search", ws.withoutDll, L"bare-name", {CwdDecoy, PathDecoy}},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        const int result = runProbe(ws, r.appDir, r.mode);
        bool expected = false;
        for (int e : r.expected)
            expected = expected || e == result;
        if (!expected)
            WT_EQ(result, r.expected.front());
    }
    removeWorkspace(ws);
}

WT_TEST(onlyBareFileNamesAreAccepted)
{
    // fixtures\real\korvan.dll exists below this executable's folder, and still is not loaded.
    for (const wchar_t *name : {L"fixtures\\real\\korvan.dll", L"fixtures/real/korvan.dll",
                                L"..\\korvan.dll", L"C:korvan.dll", L"", L".."}) {
        wintest::row() = wintest::narrow(name);
        std::string error;
        WT_CHECK(loadLibraryFromAppDir(name, &error) == nullptr);
        WT_CHECK(!error.empty());
    }
}

WT_TEST(failureNamesTheFileItLookedFor)
{
    std::string error;
    WT_CHECK(loadLibraryFromAppDir(L"missing-core.dll", &error) == nullptr);
    WT_CHECK(error.find("missing-core.dll") != std::string::npos);
    WT_CHECK(error.find("(126)") != std::string::npos); // ERROR_MOD_NOT_FOUND, with its text
    WT_CHECK(error.find("(126)") > error.find(": ") + 2);
    WT_CHECK(loadLibraryFromAppDir(L"missing-core.dll", nullptr) == nullptr);
    WT_CHECK(findSymbol(nullptr, "KorvanProbeIdentity") == nullptr);
}

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argv[2]);
    return wintest::runAll();
}
