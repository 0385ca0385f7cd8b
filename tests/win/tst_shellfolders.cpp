/*
 * Checks that knownFolderPath ignores the process environment. Paths recorded with the environment
 * intact must come back unchanged after the profile variables are deleted, and again after they
 * are pointed at a made-up folder. Each returned path must also name an existing absolute
 * directory.
 */
#include "win/shellfolders.h"

#include "wintest.h"

#include <windows.h>

using namespace korvan::win;

namespace {

// Also false for a missing path, because GetFileAttributesW then returns INVALID_FILE_ATTRIBUTES.
bool isDirectory(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isAbsolute(const std::wstring &path)
{
    // Only drive-letter paths such as C:\Users pass this check.
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

} // namespace

WT_TEST(foldersResolveWithoutTheEnvironment)
{
    const KnownFolder folders[] = {KnownFolder::LocalAppData, KnownFolder::Downloads,
                                   KnownFolder::Documents};
    std::vector<std::optional<std::wstring>> before;
    for (KnownFolder f : folders)
        before.push_back(knownFolderPath(f));

    // Neither a missing nor a misleading variable may change the answer.
    const std::vector<const wchar_t *> variables = {L"LOCALAPPDATA", L"APPDATA", L"USERPROFILE"};
    // The first letter selects the mode: "removed" passes nullptr, which deletes the variable, and
    // "misleading" sets the variable to C:\planted. The variables stay changed for the rest of the
    // process.
    for (const wchar_t *mode : {L"removed", L"misleading"}) {
        for (const wchar_t *v : variables)
            SetEnvironmentVariableW(v, mode[0] == L'r' ? nullptr : L"C:\\planted");
        for (size_t i = 0; i < before.size(); ++i) {
            wintest::row() = wintest::narrow(mode) + " folder " + std::to_string(i);
            const auto path = knownFolderPath(folders[i]);
            WT_CHECK(path.has_value());
            WT_EQ(path, before[i]);
            if (path) {
                WT_CHECK(isAbsolute(*path));
                WT_CHECK(isDirectory(*path));
                WT_CHECK(path->find(L"planted") == std::wstring::npos);
            }
        }
    }
}

WT_TEST(localAppDataIsBelowTheProfile)
{
    const auto local = knownFolderPath(KnownFolder::LocalAppData);
    const auto documents = knownFolderPath(KnownFolder::Documents);
    WT_CHECK(local && documents && *local != *documents);
    // The size test keeps substr in range before the last six characters are compared.
    if (local)
        WT_CHECK(local->size() > 6 && local->substr(local->size() - 6) == L"\\Local");
}

WT_MAIN
