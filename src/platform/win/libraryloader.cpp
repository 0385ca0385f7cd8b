/*
 * Restricts where the process looks for DLLs, and loads a named module only from the executable's
 * folder, by absolute path. Module handles travel as void*, and findSymbol casts them back to
 * HMODULE for GetProcAddress. Failures are reported as UTF-8 text built with the wintext helpers.
 */
#include "libraryloader.h"

#include "executable.h"
#include "wintext.h"

#include <windows.h>

namespace korvan::win {

namespace {

void setError(std::string *error, const std::string &text)
{
    if (error)
        *error = text;
}

} // namespace

bool restrictDllSearchPath()
{
    // Removes the current directory from the legacy search order as well.
    SetDllDirectoryW(L"");
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                    LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

void *loadLibraryFromAppDir(const std::wstring &fileName, std::string *error)
{
    // Rejects any name that could point outside the folder: "sub\x.dll", "C:x.dll", "." and ".."
    // all fail before any load is tried.
    if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring::npos ||
        fileName == L"." || fileName == L"..") {
        setError(error, "not a bare file name: " + toUtf8(fileName));
        return nullptr;
    }
    const auto dir = executableDirectory();
    if (!dir) {
        setError(error, "cannot determine the executable's folder: " + errorText(GetLastError()));
        return nullptr;
    }
    const std::wstring path = *dir + L"\\" + fileName;
    // The flags also limit where the loaded module's own dependencies are searched for.
    HMODULE module = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        setError(error, toUtf8(path) + ": " + errorText(GetLastError()));
        return nullptr;
    }
    return reinterpret_cast<void *>(module);
}

void *findSymbol(void *library, const char *name)
{
    if (!library || !name)
        return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}

} // namespace korvan::win
