#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kc {

// The core's log file: {local app data}/korvan/korvan.log, where local app data is LOCALAPPDATA
// when set and absolute, else the shell's known folder on Windows, and XDG_DATA_HOME, else
// $HOME/.local/share elsewhere. The client looks for the log by the same rule.
[[nodiscard]] std::optional<std::filesystem::path> coreLogPath();

// Same rule over a given environment (for tests and the resolver above).
[[nodiscard]] std::optional<std::filesystem::path>
coreLogPathFor(const std::map<std::string, std::string> &environment);

// Appends one time-stamped line; silently does nothing when no log folder can be made.
void coreLog(const std::string &line);

} // namespace kc
