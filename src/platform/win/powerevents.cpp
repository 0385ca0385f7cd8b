#include "powerevents.h"

#include <windows.h>

namespace korvan::win {

std::optional<std::string> PowerEventDecoder::decode(unsigned int message, std::uintptr_t wParam,
                                                     std::intptr_t /*lParam*/)
{
    switch (message) {
    case WM_POWERBROADCAST:
        switch (wParam) {
        case PBT_APMSUSPEND:
            m_wakeReported = false;
            return std::string("willSleep");
        case PBT_APMRESUMEAUTOMATIC:
            // Sent on every resume, also when the suspend notice never came.
            m_wakeReported = true;
            return std::string("wake");
        case PBT_APMRESUMESUSPEND:
            // Follows the automatic notice when a user woke the machine.
            if (m_wakeReported)
                return std::nullopt;
            m_wakeReported = true;
            return std::string("wake");
        default:
            return std::nullopt;
        }
    case WM_ACTIVATEAPP:
        if (wParam != FALSE)
            return std::string("didBecomeActive");
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace korvan::win
