#pragma once

#include <QString>
#include <optional>

/// Folders the client keeps files in. A folder that cannot be determined is absent: callers
/// never fall back to the drive root or the working directory.
namespace FileLocations {

/// The local application-data folder: LOCALAPPDATA where set (Windows, or a test), otherwise
/// the shell's known folder on Windows and the XDG data home elsewhere. Relative values count
/// as unset.
[[nodiscard]] std::optional<QString> localAppData();

/// "{localAppData}/korvan", the folder of the client log and the core's log.
[[nodiscard]] std::optional<QString> korvanDataDir();

/// The core's own log, shown by the log viewer and attached to support tickets.
[[nodiscard]] std::optional<QString> coreLogPath();

/// Per-application support folder (saved state that is not a preference).
[[nodiscard]] QString applicationSupport();

/// The user's downloads and documents folders (file-save locations).
[[nodiscard]] QString downloads();
[[nodiscard]] QString documents();

/// Per-user folder for sockets and locks; private to the user.
[[nodiscard]] QString runtimeDir();

} // namespace FileLocations
