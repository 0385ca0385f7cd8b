#pragma once

#include <QString>
#include <optional>

/// Fixes every desktop/mobile choice to Windows desktop: the tunnel starts through the core's
/// desktop exports, there is no VPN profile to install and no system notification texts.
class HostPlatform {
public:
    [[nodiscard]] static QString tag() { return QStringLiteral("windows"); }
    [[nodiscard]] static constexpr bool isDesktop() { return true; }
    [[nodiscard]] static constexpr bool isMobile() { return false; }

    /// The machine's stable identifier: on Windows "MachineId" under the machine hive's
    /// "SOFTWARE\Microsoft\SQMClient"; elsewhere /etc/machine-id. Absent when missing or
    /// empty.
    [[nodiscard]] static std::optional<QString> machineId();
    /// The operating system's product name ("Windows 11 Pro"); empty when unknown.
    [[nodiscard]] static QString productName();
    /// The computer's name; empty when unknown.
    [[nodiscard]] static QString computerName();
};
