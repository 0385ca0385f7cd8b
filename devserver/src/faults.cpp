/*
 * Keeps the list of injected faults under one mutex, matched in the order they were added. `take`
 * picks the first fault whose method and path match, uses up one of its remaining hits and returns
 * a copy.
 */
#include "faults.h"

namespace devserver {

std::int64_t Faults::add(Fault fault)
{
    std::lock_guard lock(m_mutex);
    fault.id = m_nextId++;
    m_faults.push_back(fault);
    return fault.id;
}

void Faults::clear()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> Faults::take(const std::string &method, const std::string &path)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->method.empty() && it->method != method)
            continue;
        // A trailing "*" matches by prefix: "/api/config*" matches "/api/config/x", and "*" alone
        // matches every path.
        bool prefix = !it->path.empty() && it->path.back() == '*';
        bool match =
            prefix ? path.compare(0, it->path.size() - 1, it->path, 0, it->path.size() - 1) == 0
                   : path == it->path;
        if (!match)
            continue;
        Fault hit = *it;
        // The returned copy keeps the count from before this hit. A fault added with remaining 0
        // or less still fires once.
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return hit;
    }
    return std::nullopt;
}

std::vector<Fault> Faults::list()
{
    std::lock_guard lock(m_mutex);
    return m_faults;
}

} // namespace devserver
