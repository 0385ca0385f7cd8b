#pragma once

#include <optional>
#include <string>

// What the device identity reads from Windows. Each read is absent (or empty) on failure.
namespace korvan::win {

/// "MachineGuid" under HKLM "SOFTWARE\Microsoft\Cryptography", 64-bit view.
[[nodiscard]] std::optional<std::wstring> machineGuid();
/// "MachineId" under HKLM "SOFTWARE\Microsoft\SQMClient", 64-bit view.
[[nodiscard]] std::optional<std::wstring> sqmMachineId();

/// The Windows product name: "ProductName" under "SOFTWARE\Microsoft\Windows NT\CurrentVersion",
/// corrected for Windows 11, which still reports "Windows 10" there.
[[nodiscard]] std::optional<std::wstring> windowsProductName();
/// The correction alone: builds above 21999 are Windows 11; every "10" becomes "11".
[[nodiscard]] std::wstring productNameForBuild(std::wstring productName, unsigned long build);

/// The computer's DNS host name (falling back to the NetBIOS name).
[[nodiscard]] std::optional<std::wstring> computerName();

} // namespace korvan::win
