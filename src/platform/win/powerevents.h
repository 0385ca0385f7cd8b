#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::win {

/// Turns the window messages that matter for the tunnel into the system-event method names:
/// WM_POWERBROADCAST suspend gives "willSleep", a resume gives "wake", WM_ACTIVATEAPP with
/// activation gives "didBecomeActive".
///
/// Each sleep, resume and activation is reported once: Windows sends two resume notices after
/// a user wakes the machine (automatic, then suspend-resume), and broadcasts every notice to
/// each top-level window of the process, which one native event filter sees in turn.
class PowerEventDecoder {
public:
    [[nodiscard]] std::optional<std::string> decode(unsigned int message, std::uintptr_t wParam,
                                                    std::intptr_t lParam);

private:
    enum class Power { Awake, Sleeping, Resumed };
    Power m_power = Power::Awake;
    bool m_active = false;
};

} // namespace korvan::win
