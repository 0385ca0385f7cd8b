#pragma once

// Named apart from the SDK's <knownfolders.h>, which shellfolders.cpp includes.

#include <optional>
#include <string>

namespace korvan::win {

enum class KnownFolder { LocalAppData, Downloads, Documents };

/// The folder's path from the shell (SHGetKnownFolderPath), independent of environment
/// variables such as LOCALAPPDATA; absent when the shell cannot give one.
[[nodiscard]] std::optional<std::wstring> knownFolderPath(KnownFolder folder);

} // namespace korvan::win
