/*
 * Reads the current user's app theme setting as a DWORD and maps any nonzero value to light
 * (true).
 */
#include "systemtheme.h"

#include "registry.h"

namespace korvan::win {

std::optional<bool> appsUseLightTheme()
{
    const auto value = readDword(
        Hive::CurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme");
    if (!value)
        return std::nullopt;
    return *value != 0;
}

} // namespace korvan::win
