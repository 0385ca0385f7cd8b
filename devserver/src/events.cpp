/*
 * Coordinates config-change notifications between routes and event streams through one mutex and
 * one condition variable shared by all waiters. Each account's version is its own bump count plus
 * a global count, so `bumpAll` moves every account at once. Queued bursts wake waiters without a
 * version change. The hold handshake runs Armed (`holdNextRead`), then Taken (`passRead`), then
 * removed (`releaseRead`), letting a burst pause a config read midway. `shutdown` makes every wait
 * predicate true.
 */
#include "events.h"

namespace devserver {

void ConfigEvents::bump(const std::string &accountId)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_versions[accountId];
    }
    m_cv.notify_all();
}

void ConfigEvents::bumpAll()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_global;
    }
    m_cv.notify_all();
}

// The caller must hold m_mutex. For example, global 2 plus own 3 gives 5; a later bumpAll gives 6
// for this account and for every other one.
std::uint64_t ConfigEvents::versionLocked(const std::string &accountId)
{
    auto it = m_versions.find(accountId);
    return m_global + (it == m_versions.end() ? 0 : it->second);
}

std::uint64_t ConfigEvents::version(const std::string &accountId)
{
    std::lock_guard lock(m_mutex);
    return versionLocked(accountId);
}

std::uint64_t ConfigEvents::waitChange(const std::string &accountId, std::uint64_t seen,
                                       std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // A queued burst also ends the wait, so the caller should try takeBurst even when the version
    // is unchanged. On timeout the returned value equals `seen`.
    m_cv.wait_for(lock, timeout, [&] {
        auto bursts = m_bursts.find(accountId);
        return m_stopping || versionLocked(accountId) != seen ||
               (bursts != m_bursts.end() && !bursts->second.empty());
    });
    return versionLocked(accountId);
}

void ConfigEvents::queueBurst(const std::string &accountId, StreamBurst burst)
{
    {
        std::lock_guard lock(m_mutex);
        m_bursts[accountId].push_back(burst);
    }
    m_cv.notify_all();
}

std::optional<StreamBurst> ConfigEvents::takeBurst(const std::string &accountId)
{
    std::lock_guard lock(m_mutex);
    auto it = m_bursts.find(accountId);
    if (it == m_bursts.end() || it->second.empty())
        return std::nullopt;
    StreamBurst burst = it->second.front();
    it->second.pop_front();
    // Empty queues are erased so the wait predicate finds no entry for the account.
    if (it->second.empty())
        m_bursts.erase(it);
    return burst;
}

void ConfigEvents::holdNextRead(const std::string &accountId)
{
    std::lock_guard lock(m_mutex);
    m_holds[accountId] = Hold::Armed;
}

bool ConfigEvents::awaitHeldRead(const std::string &accountId, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    const auto taken = [&] {
        auto it = m_holds.find(accountId);
        return it != m_holds.end() && it->second == Hold::Taken;
    };
    // The result is true only when a read took the document. A timeout or shutdown with the hold
    // still Armed gives false.
    m_cv.wait_for(lock, timeout, [&] { return m_stopping || taken(); });
    return taken();
}

void ConfigEvents::releaseRead(const std::string &accountId)
{
    {
        std::lock_guard lock(m_mutex);
        m_holds.erase(accountId);
    }
    m_cv.notify_all();
}

void ConfigEvents::passRead(const std::string &accountId, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    auto it = m_holds.find(accountId);
    // Without an armed hold the read goes on at once. A hold already Taken by another read is not
    // taken again.
    if (it == m_holds.end() || it->second != Hold::Armed)
        return;
    it->second = Hold::Taken;
    m_cv.notify_all();
    // The wait ends when releaseRead erases the hold, on shutdown, or on timeout, whichever comes
    // first.
    m_cv.wait_for(lock, timeout,
                  [&] { return m_stopping || m_holds.find(accountId) == m_holds.end(); });
}

void ConfigEvents::pause(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, timeout, [&] { return m_stopping; });
}

void ConfigEvents::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_cv.notify_all();
}

bool ConfigEvents::stopping()
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

} // namespace devserver
