#pragma once

#include <optional>

/// The system's light/dark setting, read on demand (the theme holder polls it).
namespace SystemTheme {

/// True for light, false for dark, absent when the setting cannot be read. Windows: the
/// "AppsUseLightTheme" registry value (0 dark, any other number light). Elsewhere: the
/// desktop portal's "color-scheme" (1 prefers dark, 2 prefers light, 0 no preference: absent).
[[nodiscard]] std::optional<bool> appsUseLightTheme();

} // namespace SystemTheme
