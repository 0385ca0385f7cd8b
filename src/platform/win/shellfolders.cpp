/*
 * Maps the KnownFolder enum to the shell's folder ids and asks the shell for that folder's current
 * path.
 */
#include "shellfolders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace korvan::win {

std::optional<std::wstring> knownFolderPath(KnownFolder folder)
{
    const KNOWNFOLDERID *id = nullptr;
    switch (folder) {
    case KnownFolder::LocalAppData:
        id = &FOLDERID_LocalAppData;
        break;
    case KnownFolder::Downloads:
        id = &FOLDERID_Downloads;
        break;
    case KnownFolder::Documents:
        id = &FOLDERID_Documents;
        break;
    }
    // Reached when folder holds a value outside the three handled cases.
    if (!id)
        return std::nullopt;
    PWSTR path = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(*id, 0, nullptr, &path);
    std::optional<std::wstring> result;
    // An empty path is reported as absent, the same as a failed call.
    if (SUCCEEDED(hr) && path && *path)
        result = std::wstring(path);
    // Freed on failure too: the shell may hand out a buffer either way.
    CoTaskMemFree(path);
    return result;
}

} // namespace korvan::win
