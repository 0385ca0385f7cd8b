/*
 * Finds the running executable's path by growing a buffer until GetModuleFileNameW fits. Its
 * folder is then derived by cutting at the last separator.
 */
#include "executable.h"

#include <windows.h>

#include <vector>

namespace korvan::win {

std::optional<std::wstring> currentExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::nullopt;
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        // A full buffer means the path was cut short.
        if (buffer.size() >= 32768)
            return std::nullopt;
        // Doubling from MAX_PATH (260) runs 520, 1040 … 33280; at that size the loop returns
        // absent instead of growing again.
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::wstring> executableDirectory()
{
    auto path = currentExecutablePath();
    if (!path)
        return std::nullopt;
    const size_t slash = path->find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return std::nullopt;
    // "C:\App\app.exe" becomes "C:\App".
    path->resize(slash);
    return path;
}

} // namespace korvan::win
