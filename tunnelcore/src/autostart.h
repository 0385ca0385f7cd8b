#pragma once

#include <optional>
#include <string>

namespace kc {

// Start-at-log-on registration. On Linux an XDG autostart entry; results are empty on success
// or an error text.
std::string installAutostart(const std::string &executable);
std::string uninstallAutostart();
[[nodiscard]] bool isAutostartInstalled();

// Where the entry lives: $XDG_CONFIG_HOME/autostart/korvan.desktop when XDG_CONFIG_HOME is
// absolute, else ~/.config/autostart/korvan.desktop; nullopt without either.
[[nodiscard]] std::optional<std::string> autostartEntryPath();

// The path of the running program (the client that loaded the core).
[[nodiscard]] std::string currentExecutable();

// Quotes a path for the Exec key of a desktop entry.
[[nodiscard]] std::string desktopExecQuote(const std::string &path);

} // namespace kc
