/*
 * Reads Windows device identity values: two machine ids from HKLM, the product name from the
 * CurrentVersion key, and the computer name. Registry strings pass through nonEmpty, so an empty
 * value is reported as absent, the same as a missing one. The product name then goes through
 * productNameForBuild, which is pure string handling.
 */
#include "deviceinfo.h"

#include "registry.h"

#include <windows.h>

#include <cwchar>

namespace korvan::win {

namespace {

const wchar_t kCurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

std::optional<std::wstring> nonEmpty(std::optional<std::wstring> value)
{
    if (value && value->empty())
        return std::nullopt;
    return value;
}

std::optional<std::wstring> computerNameOf(COMPUTER_NAME_FORMAT format)
{
    DWORD size = 0;
    // This call has no buffer, so size receives the needed length including the terminating NUL.
    // After the second, successful call, size holds the characters written without the NUL, so the
    // resize drops the extra slot.
    GetComputerNameExW(format, nullptr, &size);
    if (size == 0)
        return std::nullopt;
    std::wstring name(size, L'\0');
    if (!GetComputerNameExW(format, name.data(), &size))
        return std::nullopt;
    name.resize(size);
    return nonEmpty(name);
}

} // namespace

std::optional<std::wstring> machineGuid()
{
    return nonEmpty(
        readString(Hive::LocalMachine, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid"));
}

std::optional<std::wstring> sqmMachineId()
{
    return nonEmpty(
        readString(Hive::LocalMachine, L"SOFTWARE\\Microsoft\\SQMClient", L"MachineId"));
}

std::wstring productNameForBuild(std::wstring productName, unsigned long build)
{
    if (build <= 21999)
        return productName;
    // Each match is replaced in place and the search resumes after it: with build 22631, "Windows
    // 10 Pro" becomes "Windows 11 Pro".
    for (size_t at = productName.find(L"10"); at != std::wstring::npos;
         at = productName.find(L"10", at + 2))
        productName.replace(at, 2, L"11");
    return productName;
}

std::optional<std::wstring> windowsProductName()
{
    auto name = nonEmpty(readString(Hive::LocalMachine, kCurrentVersionKey, L"ProductName"));
    if (!name)
        return std::nullopt;
    // A missing or unparsable build number leaves 0, which keeps the name as read.
    unsigned long build = 0;
    if (const auto text = readString(Hive::LocalMachine, kCurrentVersionKey, L"CurrentBuildNumber"))
        build = std::wcstoul(text->c_str(), nullptr, 10);
    return productNameForBuild(*name, build);
}

std::optional<std::wstring> computerName()
{
    if (auto name = computerNameOf(ComputerNameDnsHostname))
        return name;
    return computerNameOf(ComputerNameNetBIOS);
}

} // namespace korvan::win
