#pragma once
// Change notifications of the configuration documents, for the event streams.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

/// What a client's tests ask one open stream to send at once: a flood of events (each after
/// a change of the document, so only a refresh after the last one sees the last state), then
/// optionally a line that never ends.
struct StreamBurst {
    int events = 0;
    bool bump = true;
    /// The first event goes alone; the account's next configuration read takes the document of
    /// that moment and answers only once the rest is written, so the rest arrives while the
    /// client's refresh runs.
    bool holdFirstRead = false;
    std::size_t lineBytes = 0;
    bool close = false; // then the stream ends
};

class ConfigEvents {
public:
    /// The account's document changed.
    void bump(const std::string &accountId);
    /// Every account's document may have changed (node set, plans).
    void bumpAll();
    /// Current change counter of the account (its own changes plus global ones).
    [[nodiscard]] std::uint64_t version(const std::string &accountId);
    /// Waits until the counter differs from `seen`, a burst is queued for the account, the
    /// timeout passes or shutdown begins; returns the counter then.
    std::uint64_t waitChange(const std::string &accountId, std::uint64_t seen,
                             std::chrono::milliseconds timeout);
    /// Queues a burst for the next stream of the account that looks (one open now, or the next
    /// to open): each burst goes to one stream.
    void queueBurst(const std::string &accountId, StreamBurst burst);
    [[nodiscard]] std::optional<StreamBurst> takeBurst(const std::string &accountId);
    /// The burst's side of a held read: arm it, wait (bounded) until a read took its document,
    /// release it.
    void holdNextRead(const std::string &accountId);
    bool awaitHeldRead(const std::string &accountId, std::chrono::milliseconds timeout);
    void releaseRead(const std::string &accountId);
    /// The configuration route's side, once it built the document: when a read is held, waits
    /// (bounded) until it is released.
    void passRead(const std::string &accountId, std::chrono::milliseconds timeout);
    /// Waits for the timeout or the shutdown.
    void pause(std::chrono::milliseconds timeout);
    /// Wakes every waiter and makes later waits return at once.
    void shutdown();
    [[nodiscard]] bool stopping();

private:
    std::uint64_t versionLocked(const std::string &accountId);
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::string, std::uint64_t> m_versions;
    std::map<std::string, std::deque<StreamBurst>> m_bursts;
    enum class Hold { Armed, Taken };
    std::map<std::string, Hold> m_holds;
    std::uint64_t m_global = 0;
    bool m_stopping = false;
};

} // namespace devserver
