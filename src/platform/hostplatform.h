#pragma once

#include <QString>

/// Fixes every desktop/mobile choice to Windows desktop: the tunnel starts through the core's
/// desktop exports, there is no VPN profile to install and no system notification texts.
class HostPlatform {
public:
    [[nodiscard]] static QString tag() { return QStringLiteral("windows"); }
    [[nodiscard]] static constexpr bool isDesktop() { return true; }
    [[nodiscard]] static constexpr bool isMobile() { return false; }
};
