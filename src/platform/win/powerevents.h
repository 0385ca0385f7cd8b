#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::win {

/// Turns the window messages that matter for the tunnel into the system-event method names:
/// WM_POWERBROADCAST suspend gives "willSleep", a resume gives "wake", WM_ACTIVATEAPP with
/// activation gives "didBecomeActive". Windows sends two resume notifications after a user
/// wakes the machine (automatic, then suspend-resume); each resume is reported once.
class PowerEventDecoder {
public:
    [[nodiscard]] std::optional<std::string> decode(unsigned int message, std::uintptr_t wParam,
                                                    std::intptr_t lParam);

private:
    bool m_wakeReported = false;
};

} // namespace korvan::win
