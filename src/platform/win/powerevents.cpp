/*
 * Collapses window messages about power, activation and session locking into at most one event
 * name per state change. The decoder keeps the last reported power, activation and session state
 * in its members, so repeats are only suppressed when one instance sees every message. Session
 * messages only arrive once registerSessionNotifications has succeeded for the window.
 */
#include "powerevents.h"

#include <windows.h>
#include <wtsapi32.h>

namespace korvan::win {

std::optional<std::string> PowerEventDecoder::decode(unsigned int message, std::uintptr_t wParam,
                                                     std::intptr_t /*lParam*/)
{
    switch (message) {
    case WM_POWERBROADCAST:
        switch (wParam) {
        case PBT_APMSUSPEND:
            if (m_power == Power::Sleeping)
                return std::nullopt;
            m_power = Power::Sleeping;
            return std::string("willSleep");
        case PBT_APMRESUMEAUTOMATIC:
        case PBT_APMRESUMESUSPEND:
            // On wake, an automatic resume may be followed by a suspend-resume. The first sets
            // Resumed and reports "wake"; the second is dropped. Only a later suspend re-arms it.
            if (m_power == Power::Resumed)
                return std::nullopt;
            m_power = Power::Resumed;
            return std::string("wake");
        default:
            return std::nullopt;
        }
    case WM_ACTIVATEAPP:
        if (wParam == FALSE) {
            // Deactivation reports nothing but clears the flag, so the next activation is reported
            // again.
            m_active = false;
            return std::nullopt;
        }
        if (m_active)
            return std::nullopt;
        m_active = true;
        return std::string("didBecomeActive");
    case WM_WTSSESSION_CHANGE:
        switch (wParam) {
        case WTS_SESSION_LOCK:
            if (m_session == Session::Locked)
                return std::nullopt;
            // The session starts Unknown, so the first lock or unlock is always reported.
            m_session = Session::Locked;
            return std::string("sessionLock");
        case WTS_SESSION_UNLOCK:
            if (m_session == Session::Unlocked)
                return std::nullopt;
            m_session = Session::Unlocked;
            return std::string("sessionUnlock");
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

bool registerSessionNotifications(void *hwnd)
{
    return WTSRegisterSessionNotification(static_cast<HWND>(hwnd), NOTIFY_FOR_THIS_SESSION) != 0;
}

} // namespace korvan::win
