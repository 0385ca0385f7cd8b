#include "autostart.h"

#include <windows.h>

namespace korvan::win {

const std::wstring &runKey()
{
    static const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    return key;
}

std::wstring autostartCommand(const std::wstring &executablePath, const std::wstring &arguments)
{
    if (executablePath.empty() || executablePath.find(L'"') != std::wstring::npos ||
        executablePath.find(L'\0') != std::wstring::npos)
        return {};
    std::wstring command = L"\"" + executablePath + L"\"";
    if (!arguments.empty())
        command += L" " + arguments;
    return command;
}

Status installAutostart(const std::wstring &valueName, const std::wstring &executablePath,
                        const std::wstring &arguments)
{
    if (valueName.empty())
        return ERROR_INVALID_PARAMETER;
    const std::wstring command = autostartCommand(executablePath, arguments);
    if (command.empty())
        return ERROR_INVALID_PARAMETER;
    return writeString(Hive::CurrentUser, runKey(), valueName, command);
}

Status uninstallAutostart(const std::wstring &valueName)
{
    // An empty name is the key's default value, which is not ours.
    if (valueName.empty())
        return ERROR_INVALID_PARAMETER;
    return deleteValue(Hive::CurrentUser, runKey(), valueName);
}

bool isAutostartInstalled(const std::wstring &valueName)
{
    return installedAutostartCommand(valueName).has_value();
}

std::optional<std::wstring> installedAutostartCommand(const std::wstring &valueName)
{
    if (valueName.empty())
        return std::nullopt;
    return readString(Hive::CurrentUser, runKey(), valueName);
}

} // namespace korvan::win
