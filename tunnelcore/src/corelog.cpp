/*
 * Works out where the core's log file lives and appends time-stamped lines to it. coreLogPath
 * snapshots three environment variables into a map and hands it to coreLogPathFor, so the same
 * rule can be run over any environment. coreLog resolves the path again on every call, creates the
 * folder and appends one line while holding a process-wide mutex, so lines from concurrent threads
 * do not interleave.
 */
#include "corelog.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace kc {

namespace {

std::mutex logMutex;

bool isAbsolute(const std::string &path)
{
    // An empty value counts as unset. A relative value is ignored rather than resolved against the
    // working directory.
    return !path.empty() && std::filesystem::path(path).is_absolute();
}

std::string envOrEmpty(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const auto t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: an epoch time of 1234567 ms gives 567, printed as
    // ".567Z".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    // Converted to UTC with each platform's reentrant gmtime, so concurrent callers do not share a
    // static tm.
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    char buffer[40];
    const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    // strftime writes 19 characters, leaving room in the 40-byte buffer for the 5-character
    // fraction and the terminator.
    std::snprintf(buffer + n, sizeof buffer - n, ".%03dZ", static_cast<int>(ms));
    return buffer;
}

#ifdef _WIN32
// The folder the shell knows, which does not depend on the environment.
std::optional<std::filesystem::path> shellLocalAppData()
{
    PWSTR path = nullptr;
    std::optional<std::filesystem::path> result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path)) && path && *path)
        result = std::filesystem::path(path);
    // Freed whether or not the call succeeded, since the shell may allocate the buffer even on
    // failure.
    CoTaskMemFree(path);
    return result;
}
#endif

} // namespace

std::optional<std::filesystem::path>
coreLogPathFor(const std::map<std::string, std::string> &environment)
{
    auto get = [&](const char *name) {
        const auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    };
    std::filesystem::path base;
    // LOCALAPPDATA takes precedence on every platform when it is absolute, including non-Windows
    // ones.
    if (isAbsolute(get("LOCALAPPDATA"))) {
        base = get("LOCALAPPDATA");
    } else {
#ifdef _WIN32
        const auto shellFolder = shellLocalAppData();
        if (!shellFolder || !shellFolder->is_absolute())
            return std::nullopt;
        base = *shellFolder;
#else
        if (isAbsolute(get("XDG_DATA_HOME")))
            base = get("XDG_DATA_HOME");
        else if (isAbsolute(get("HOME")))
            base = std::filesystem::path(get("HOME")) / ".local" / "share";
        else
            return std::nullopt;
#endif
    }
    // lexically_normal collapses "." and ".." parts: a HOME of "/home/u/../u" yields
    // "/home/u/.local/share/korvan/korvan.log".
    return (base / "korvan" / "korvan.log").lexically_normal();
}

std::optional<std::filesystem::path> coreLogPath()
{
    return coreLogPathFor({{"LOCALAPPDATA", envOrEmpty("LOCALAPPDATA")},
                           {"XDG_DATA_HOME", envOrEmpty("XDG_DATA_HOME")},
                           {"HOME", envOrEmpty("HOME")}});
}

void coreLog(const std::string &line)
{
    const auto path = coreLogPath();
    if (!path)
        return;
    std::lock_guard lock(logMutex);
    std::error_code ec;
    // The error is ignored. If the folder cannot be made, the open below fails and the line is
    // silently dropped.
    std::filesystem::create_directories(path->parent_path(), ec);
    // The file is reopened for each line in append mode, so every write lands at the current end
    // of the file.
    std::ofstream out(*path, std::ios::app | std::ios::binary);
    if (out)
        out << timestamp() << " [core] " << line << '\n';
}

} // namespace kc
