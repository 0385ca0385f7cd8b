#pragma once

#include <optional>

namespace korvan::win {

/// Windows' app colour setting: "AppsUseLightTheme" (DWORD) under the current user's
/// "Software\Microsoft\Windows\CurrentVersion\Themes\Personalize". True for light (any
/// number but 0), false for dark; absent when missing or not a DWORD.
[[nodiscard]] std::optional<bool> appsUseLightTheme();

} // namespace korvan::win
