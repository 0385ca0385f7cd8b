#include "clientlog.h"

#include "filelocations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct Entry {
    std::optional<QString> path;
    QByteArray line;
};

void rotateIfNeeded(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() <= ClientLogLimits::rotateThreshold)
        return;
    const QString rotated = path + QStringLiteral(".1");
    // A plain rename refuses to replace an existing ".1" on Windows, which would leave every
    // later rotation failing; replace it explicitly.
    if (QFile::exists(rotated))
        QFile::remove(rotated);
    if (QFile::rename(path, rotated))
        return;
    // Rotation failed (the file may be held open elsewhere); it is retried on the next line,
    // but the file must not grow without bound meanwhile.
    if (info.size() > ClientLogLimits::truncateThreshold) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.close();
    }
}

void append(const Entry &entry)
{
    if (!entry.path)
        return;
    const QString &path = *entry.path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    rotateIfNeeded(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(entry.line);
}

class Writer {
public:
    Writer() : m_thread([this] { run(); }) { m_thread.detach(); }

    void push(Entry e)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(e));
            ++m_queued;
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        const quint64 target = m_queued;
        m_done.wait(lock, [&] { return m_written >= target; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return !m_queue.empty(); });
            Entry e = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            append(e);
            lock.lock();
            ++m_written;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Entry> m_queue;
    quint64 m_queued = 0;
    quint64 m_written = 0;
    std::thread m_thread;
};

// Never destroyed: lines logged from static destructors must still find a writer. Pending
// lines are flushed at exit.
Writer &writer()
{
    static Writer *w = [] {
        auto *created = new Writer;
        std::atexit([] { clientLogFlush(); });
        return created;
    }();
    return *w;
}

} // namespace

std::optional<QString> clientLogPath()
{
    if (auto dir = FileLocations::korvanDataDir())
        return *dir + QStringLiteral("/korvan-client.log");
    return std::nullopt;
}

void clientLog(const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);

    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    QByteArray line = stamp.toUtf8();
    line += ' ';
    line += utf8;
    line += '\n';
    writer().push(Entry{clientLogPath(), std::move(line)});
}

void clientLogFlush()
{
    writer().flush();
}
