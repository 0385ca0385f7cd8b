#pragma once
// Change notifications of the configuration documents, for the event streams.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class ConfigEvents {
public:
    /// The account's document changed.
    void bump(const std::string &accountId);
    /// Every account's document may have changed (node set, plans).
    void bumpAll();
    /// Current change counter of the account (its own changes plus global ones).
    [[nodiscard]] std::uint64_t version(const std::string &accountId);
    /// Waits until the counter differs from `seen`, the timeout passes or shutdown begins;
    /// returns the counter then.
    std::uint64_t waitChange(const std::string &accountId, std::uint64_t seen,
                             std::chrono::milliseconds timeout);
    /// Wakes every waiter and makes later waits return at once.
    void shutdown();
    [[nodiscard]] bool stopping();

private:
    std::uint64_t versionLocked(const std::string &accountId);
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::string, std::uint64_t> m_versions;
    std::uint64_t m_global = 0;
    bool m_stopping = false;
};

} // namespace devserver
