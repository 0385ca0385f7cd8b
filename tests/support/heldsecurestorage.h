#pragma once

#include "platform/memorysecurestorage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <coroutine>
#include <utility>
#include <vector>

/// Secure storage that can stop answering, as a hung or slow keyring does. While held, each
/// call does its work at once but hands its answer over only at release(): never released, it
/// never answers. Every call is recorded.
class HeldSecureStorage : public MemorySecureStorage {
public:
    struct Call {
        QByteArray op; // "read", "write" or "remove"
        QString key;
    };

    HeldSecureStorage() = default;
    HeldSecureStorage(const HeldSecureStorage &) = delete;
    HeldSecureStorage &operator=(const HeldSecureStorage &) = delete;
    /// Whatever still waits is answered, so no call is left suspended.
    ~HeldSecureStorage() override { release(); }

    void hold() { m_holding = true; }
    /// Answers every held call, in the order they came, and stops holding.
    void release()
    {
        m_holding = false;
        const std::vector<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
        for (const std::coroutine_handle<> &h : waiting)
            h.resume();
    }
    [[nodiscard]] int waiting() const { return int(m_waiting.size()); }
    [[nodiscard]] const QList<Call> &calls() const { return m_calls; }
    [[nodiscard]] int count(const QByteArray &op) const
    {
        int n = 0;
        for (const Call &c : m_calls)
            n += c.op == op;
        return n;
    }

    QCoro::Task<SecureRead> read(QString key) override
    {
        m_calls.append({"read", key});
        const SecureRead answer = co_await MemorySecureStorage::read(key);
        Answer answered{this};
        co_await answered;
        co_return answer;
    }
    QCoro::Task<SecureStatus> write(QString key, QString value) override
    {
        m_calls.append({"write", key});
        const SecureStatus answer = co_await MemorySecureStorage::write(key, value);
        Answer answered{this};
        co_await answered;
        co_return answer;
    }
    QCoro::Task<SecureStatus> remove(QString key) override
    {
        m_calls.append({"remove", key});
        const SecureStatus answer = co_await MemorySecureStorage::remove(key);
        Answer answered{this};
        co_await answered;
        co_return answer;
    }

private:
    struct Answer {
        HeldSecureStorage *storage;
        [[nodiscard]] bool await_ready() const noexcept { return !storage->m_holding; }
        void await_suspend(std::coroutine_handle<> h) const { storage->m_waiting.push_back(h); }
        void await_resume() const noexcept {}
    };

    bool m_holding = false;
    std::vector<std::coroutine_handle<>> m_waiting;
    QList<Call> m_calls;
};
