#include "win/powerevents.h"

#include "wintest.h"

#include <windows.h>

using namespace korvan::win;

namespace {

struct Message {
    UINT message;
    WPARAM wParam;
};

const Message kSuspend{WM_POWERBROADCAST, PBT_APMSUSPEND};
const Message kResumeAuto{WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC};
const Message kResumeUser{WM_POWERBROADCAST, PBT_APMRESUMESUSPEND};
const Message kPowerStatus{WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE};
const Message kSetting{WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE};
const Message kActivated{WM_ACTIVATEAPP, TRUE};
const Message kDeactivated{WM_ACTIVATEAPP, FALSE};
const Message kPaint{WM_PAINT, 0};
const Message kSessionLock{WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK};
const Message kSessionUnlock{WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK};
const Message kSessionLogon{WM_WTSSESSION_CHANGE, WTS_SESSION_LOGON};
const Message kConsoleConnect{WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT};

} // namespace

WT_TEST(messagesDecodeOncePerResume)
{
    struct Row {
        const char *label;
        std::vector<Message> messages;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"user wakes the machine", {kSuspend, kResumeAuto, kResumeUser}, {"willSleep", "wake"}},
        {"unattended wake", {kSuspend, kResumeAuto}, {"willSleep", "wake"}},
        {"only the user resume arrives", {kSuspend, kResumeUser}, {"willSleep", "wake"}},
        {"two sleeps",
         {kSuspend, kResumeAuto, kResumeUser, kSuspend, kResumeAuto, kResumeUser},
         {"willSleep", "wake", "willSleep", "wake"}},
        {"broadcast to two windows",
         {kSuspend, kSuspend, kResumeAuto, kResumeAuto, kResumeUser, kResumeUser},
         {"willSleep", "wake"}},
        {"resume without a suspend notice", {kResumeAuto, kResumeUser}, {"wake"}},
        {"activation",
         {kActivated, kDeactivated, kActivated},
         {"didBecomeActive", "didBecomeActive"}},
        {"activation of two windows",
         {kActivated, kActivated, kDeactivated, kDeactivated, kActivated},
         {"didBecomeActive", "didBecomeActive"}},
        {"other messages", {kPowerStatus, kSetting, kPaint, kDeactivated}, {}},
        {"session locked and unlocked",
         {kSessionLock, kSessionUnlock, kSessionLock, kSessionUnlock},
         {"sessionLock", "sessionUnlock", "sessionLock", "sessionUnlock"}},
        {"session change broadcast to two windows",
         {kSessionLock, kSessionLock, kSessionUnlock, kSessionUnlock},
         {"sessionLock", "sessionUnlock"}},
        {"unlock without a lock notice", {kSessionUnlock, kSessionUnlock}, {"sessionUnlock"}},
        {"other session changes", {kSessionLogon, kConsoleConnect}, {}},
        {"session lock across a sleep",
         {kSessionLock, kSuspend, kResumeAuto, kSessionUnlock, kActivated},
         {"sessionLock", "willSleep", "wake", "sessionUnlock", "didBecomeActive"}},
        {"sleep and activation interleaved",
         {kActivated, kSuspend, kResumeAuto, kActivated},
         {"didBecomeActive", "willSleep", "wake"}},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        PowerEventDecoder decoder;
        std::vector<std::string> events;
        for (const Message &m : r.messages) {
            if (auto e = decoder.decode(m.message, m.wParam, 0))
                events.push_back(*e);
        }
        WT_EQ(events, r.events);
    }
}

WT_MAIN
