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
    m_cv.wait_for(lock, timeout, [&] { return m_stopping || versionLocked(accountId) != seen; });
    return versionLocked(accountId);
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
