#pragma once

#include <optional>
#include <string>

namespace korvan::win {

/// The running executable's full path.
[[nodiscard]] std::optional<std::wstring> currentExecutablePath();
/// Its folder, without a trailing separator.
[[nodiscard]] std::optional<std::wstring> executableDirectory();

} // namespace korvan::win
