#pragma once

#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace kc {

// Traffic figures of one session, written by its I/O thread and read by any thread.
struct Counters {
    std::atomic<uint64_t> bytesUp{0};
    std::atomic<uint64_t> bytesDown{0};
    std::atomic<uint64_t> connections{0};
    std::atomic<int64_t> activeStreams{0};

    // Only the I/O thread writes, so a relaxed add is enough and no lock is taken per chunk.
    static void add(std::atomic<uint64_t> &counter, uint64_t n)
    {
        counter.fetch_add(n, std::memory_order_relaxed);
    }
};

// Something the session must be able to close when it stops.
class Closable {
public:
    virtual ~Closable() = default;
    virtual void close() = 0;
};

// What the connections of one session share. Used only on the session's I/O thread.
class Hub {
public:
    explicit Hub(asio::io_context &io) : io(io) {}

    void track(const std::shared_ptr<Closable> &item) { m_items[item.get()] = item; }
    void untrack(Closable *item) { m_items.erase(item); }

    void closeAll()
    {
        closing = true;
        auto items = std::move(m_items);
        m_items.clear();
        for (auto &[_, weak] : items) {
            if (auto item = weak.lock())
                item->close();
        }
    }

    asio::io_context &io;
    Counters counters;
    bool closing = false;

private:
    std::unordered_map<Closable *, std::weak_ptr<Closable>> m_items;
};

// Counts a stream as active for as long as it lives.
class StreamCount {
public:
    explicit StreamCount(Counters &c) : m_counters(c)
    {
        m_counters.activeStreams.fetch_add(1, std::memory_order_relaxed);
        m_counters.connections.fetch_add(1, std::memory_order_relaxed);
    }
    ~StreamCount() { m_counters.activeStreams.fetch_sub(1, std::memory_order_relaxed); }
    StreamCount(const StreamCount &) = delete;
    StreamCount &operator=(const StreamCount &) = delete;

private:
    Counters &m_counters;
};

} // namespace kc
