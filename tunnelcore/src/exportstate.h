#pragma once

// What the exported functions share: the one core state, the session in force, and the guards
// that turn every failure into a text (or a zero) for the caller.
#include "policy.h"
#include "session.h"
#include "textutil.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kc::exports {

enum class Phase { Disconnected, Connecting, Connected, Disconnecting };

struct CoreState {
    std::mutex lifecycle; // serialises start and stop
    std::mutex sessionMutex;
    std::shared_ptr<Session> session;
    std::atomic<Phase> phase{Phase::Disconnected};
    PolicyEngine policy;
    std::mutex splitMutex;
    std::vector<std::string> splitCidrs;
    std::vector<std::string> splitDomains;
};

inline CoreState &core()
{
    static CoreState state;
    return state;
}

inline std::shared_ptr<Session> currentSession()
{
    std::lock_guard lock(core().sessionMutex);
    return core().session;
}

inline const char *phaseWord(Phase phase)
{
    switch (phase) {
    case Phase::Connecting:
        return "connecting";
    case Phase::Connected:
        return "connected";
    case Phase::Disconnecting:
        return "disconnecting";
    case Phase::Disconnected:
        break;
    }
    return "disconnected";
}

template <typename F> char *guarded(F &&body)
{
    try {
        return toCString(body());
    } catch (const std::exception &e) {
        return toCString(std::string("internal error: ") + e.what());
    } catch (...) {
        return toCString("internal error");
    }
}

template <typename F> int guardedInt(F &&body)
{
    try {
        return body();
    } catch (...) {
        return 0;
    }
}

inline void sleepMs(const std::optional<int> &ms)
{
    if (ms && *ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
}

} // namespace kc::exports
