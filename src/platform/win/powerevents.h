#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::win {

/// Turns the window messages that matter for the tunnel into the system-event method names:
/// WM_POWERBROADCAST suspend gives "willSleep", a resume gives "wake", WM_ACTIVATEAPP with
/// activation gives "didBecomeActive", WM_WTSSESSION_CHANGE gives "sessionLock" and
/// "sessionUnlock" (the window must be registered for it: registerSessionNotifications).
///
/// Each sleep, resume, activation and session lock is reported once: Windows sends two resume
/// notices after a user wakes the machine (automatic, then suspend-resume), and broadcasts every
/// notice to each top-level window of the process, which one native event filter sees in turn.
class PowerEventDecoder {
public:
    [[nodiscard]] std::optional<std::string> decode(unsigned int message, std::uintptr_t wParam,
                                                    std::intptr_t lParam);

private:
    enum class Power { Awake, Sleeping, Resumed };
    Power m_power = Power::Awake;
    bool m_active = false;
    enum class Session { Unknown, Locked, Unlocked };
    Session m_session = Session::Unknown;
};

/// Asks Windows to send `hwnd` the session's lock and unlock (WM_WTSSESSION_CHANGE); false
/// when it refused.
bool registerSessionNotifications(void *hwnd);

} // namespace korvan::win
