#pragma once

#include "registry.h"

#include <optional>
#include <string>

// Start with the computer: a value under the current user's Run key holding the quoted
// executable path, so a path with spaces is not split at the first blank.
namespace korvan::win {

/// "Software\Microsoft\Windows\CurrentVersion\Run" (current user).
[[nodiscard]] const std::wstring &runKey();

/// The command line stored for an executable: the path in quotes, then the arguments.
/// Empty when the path is empty or holds a quote (Windows paths cannot).
[[nodiscard]] std::wstring autostartCommand(const std::wstring &executablePath,
                                            const std::wstring &arguments = {});

/// Writes the Run value valueName for executablePath (REG_SZ).
Status installAutostart(const std::wstring &valueName, const std::wstring &executablePath,
                        const std::wstring &arguments = {});
/// Removes the Run value; an entry that does not exist counts as removed.
Status uninstallAutostart(const std::wstring &valueName);
/// True when the Run value exists as text.
[[nodiscard]] bool isAutostartInstalled(const std::wstring &valueName);
/// The stored command line, when there is one.
[[nodiscard]] std::optional<std::wstring> installedAutostartCommand(const std::wstring &valueName);

} // namespace korvan::win
