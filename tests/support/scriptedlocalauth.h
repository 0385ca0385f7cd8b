#pragma once

#include "platform/localauthentication.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

/// Local authentication with scripted answers. Availability is set by the test; each prompt
/// takes the next scripted outcome (`Cancelled` once the script is empty). While held, calls
/// hand their answers over only at release(), as a user who takes time does. `shown` and
/// `closed` run as the prompt's window would take and give back focus.
class ScriptedLocalAuthentication : public LocalAuthentication {
public:
    bool supported = true;
    bool biometrics = true;
    QList<BiometricKind> kinds{BiometricKind::Fingerprint};
    std::deque<Outcome> outcomes;
    std::function<void()> shown;
    std::function<void()> closed;

    ScriptedLocalAuthentication() = default;
    ScriptedLocalAuthentication(const ScriptedLocalAuthentication &) = delete;
    ScriptedLocalAuthentication &operator=(const ScriptedLocalAuthentication &) = delete;
    ~ScriptedLocalAuthentication() override { release(); }

    void hold() { m_holding = true; }
    void release()
    {
        m_holding = false;
        const std::vector<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
        for (const std::coroutine_handle<> &h : waiting)
            h.resume();
    }
    [[nodiscard]] int waiting() const { return int(m_waiting.size()); }
    [[nodiscard]] const QStringList &reasons() const { return m_reasons; }

    QCoro::Task<bool> isDeviceSupported() override
    {
        const bool answer = supported;
        Answer answered{this};
        co_await answered;
        co_return answer;
    }
    QCoro::Task<bool> canCheckBiometrics() override
    {
        const bool answer = biometrics;
        Answer answered{this};
        co_await answered;
        co_return answer;
    }
    QCoro::Task<QList<BiometricKind>> availableBiometrics() override
    {
        const QList<BiometricKind> answer = kinds;
        Answer answered{this};
        co_await answered;
        co_return answer;
    }
    QCoro::Task<Outcome> authenticate(QString reason) override
    {
        m_reasons.append(reason);
        Outcome answer = Outcome::Cancelled;
        if (!outcomes.empty()) {
            answer = outcomes.front();
            outcomes.pop_front();
        }
        if (shown)
            shown();
        Answer answered{this};
        co_await answered;
        if (closed)
            closed();
        co_return answer;
    }

private:
    struct Answer {
        ScriptedLocalAuthentication *auth;
        [[nodiscard]] bool await_ready() const noexcept { return !auth->m_holding; }
        void await_suspend(std::coroutine_handle<> h) const { auth->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    bool m_holding = false;
    std::vector<std::coroutine_handle<>> m_waiting;
    QStringList m_reasons;
};
