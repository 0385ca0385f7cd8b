/*
 * Manages the login autostart entry of the client. On non-Windows builds it writes, removes or
 * inspects a desktop entry file in the autostart folder below the user's configuration directory.
 * Install and uninstall report failure as a readable message and success as an empty string.
 * isAutostartInstalled reads the same file back that installAutostart writes, and both locate it
 * through autostartEntryPath. Callers pass currentExecutable's result as the program to start.
 */
#include "autostart.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kc {

namespace fs = std::filesystem;

#ifdef _WIN32
// Windows: the Run-key registration is written in the Windows platform layer; until it lands
// here this build reports the feature as unsupported.
std::string installAutostart(const std::string &)
{
    // The Windows entry points give fixed answers: install and uninstall return this error text,
    // the entry path is absent, and the executable path is empty.
    return "not supported on this build";
}

std::string uninstallAutostart()
{
    return "not supported on this build";
}

bool isAutostartInstalled()
{
    return false;
}

std::optional<std::string> autostartEntryPath()
{
    return std::nullopt;
}

std::string currentExecutable()
{
    return {};
}
#else

namespace {

// Unset, empty and relative values are all refused, so XDG_CONFIG_HOME=config falls back to the
// HOME-based path.
bool absoluteEnv(const char *name, std::string &out)
{
    const char *value = std::getenv(name);
    if (!value || !*value || !fs::path(value).is_absolute())
        return false;
    out = value;
    return true;
}

} // namespace

// With HOME=/home/u and no usable XDG_CONFIG_HOME, this yields
// /home/u/.config/autostart/korvan.desktop.
std::optional<std::string> autostartEntryPath()
{
    std::string base;
    if (absoluteEnv("XDG_CONFIG_HOME", base))
        return (fs::path(base) / "autostart" / "korvan.desktop").string();
    if (absoluteEnv("HOME", base))
        return (fs::path(base) / ".config" / "autostart" / "korvan.desktop").string();
    return std::nullopt;
}

std::string currentExecutable()
{
    std::error_code ec;
    // /proc/self/exe links to the running binary. Any error gives an empty string, which
    // installAutostart refuses.
    const auto path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

// Example: /opt/a$b becomes "/opt/a\\$b", written with two backslashes before the dollar sign, and
// /opt/50% becomes "/opt/50%%".
std::string desktopExecQuote(const std::string &path)
{
    // Inside double quotes the characters " ` $ \ are escaped with a backslash, and the key
    // value itself escapes every backslash once more; a literal % is doubled.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string installAutostart(const std::string &executable)
{
    const auto path = autostartEntryPath();
    if (!path)
        return "no configuration folder for the autostart entry (HOME is not set)";
    if (executable.empty())
        return "the client's executable path is unknown";
    // The entry format is line-based, so a line break inside the path would end the Exec line
    // early.
    for (char c : executable) {
        if (c == '\n' || c == '\r')
            return "the client's executable path cannot be written to an autostart entry";
    }
    std::error_code ec;
    fs::create_directories(fs::path(*path).parent_path(), ec);
    if (ec)
        return "cannot create " + fs::path(*path).parent_path().string() + ": " + ec.message();
    // Writing to a side file and then renaming it over the entry means a reader sees either the
    // old entry or the complete new one.
    const std::string temporary = *path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return "cannot write " + temporary;
        out << "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Korvan\n"
               "Comment=Korvan VPN client\n"
            << "Exec=" << desktopExecQuote(executable) << "\n"
            << "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n";
        // The stream is closed at the end of this block, before the rename.
        if (!out.flush())
            return "cannot write " + temporary;
    }
    fs::rename(temporary, *path, ec);
    if (ec) {
        // The temporary file is removed, and the error code from that removal is not reported.
        fs::remove(temporary, ec);
        return "cannot write " + *path;
    }
    return {};
}

std::string uninstallAutostart()
{
    const auto path = autostartEntryPath();
    if (!path)
        return "no configuration folder for the autostart entry (HOME is not set)";
    std::error_code ec;
    // Removing an entry that does not exist is not an error, so uninstalling twice succeeds.
    fs::remove(*path, ec);
    if (ec)
        return "cannot remove " + *path + ": " + ec.message();
    return {};
}

bool isAutostartInstalled()
{
    const auto path = autostartEntryPath();
    if (!path)
        return false;
    std::ifstream in(*path);
    if (!in)
        return false;
    // An entry switched off by the desktop (Hidden=true) does not start anything.
    std::string line;
    while (std::getline(in, line)) {
        // Only these exact lines count. A readable file containing neither of them, even an empty
        // one, reads as installed.
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            return false;
    }
    return true;
}
#endif

} // namespace kc
