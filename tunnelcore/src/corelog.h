#pragma once

#include <map>
#include <optional>
#include <string>

namespace kc {

// The core's log file: {local app data}/korvan/korvan.log, where local app data is LOCALAPPDATA
// when set and absolute, else (not on Windows) XDG_DATA_HOME, else $HOME/.local/share.
[[nodiscard]] std::optional<std::string> coreLogPath();

// Same rule over a given environment (for tests and the resolver above).
[[nodiscard]] std::optional<std::string>
coreLogPathFor(const std::map<std::string, std::string> &environment);

// Appends one time-stamped line; silently does nothing when no log folder can be made.
void coreLog(const std::string &line);

} // namespace kc
