#include "clientlog.h"

#include "filelocations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

QByteArray timeText(qint64 atMs)
{
    return QDateTime::fromMSecsSinceEpoch(atMs)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        .toUtf8();
}

struct Entry {
    std::optional<QString> path;
    qint64 atMs = 0;
    QByteArray message;
};

// The file the writer keeps open between lines; only the writer's thread touches it.
class LogFile {
public:
    void write(const Entry &entry)
    {
        if (!entry.path) {
            close();
            return;
        }
        if (!m_file.isOpen() || m_file.fileName() != *entry.path)
            open(*entry.path);
        if (!m_file.isOpen())
            return;
        if (m_size > ClientLogLimits::rotateThreshold)
            rotate();
        if (!m_file.isOpen())
            return;
        QByteArray line = timeText(entry.atMs);
        line += ' ';
        line += entry.message;
        line += '\n';
        if (m_file.write(line) > 0)
            m_size += line.size();
    }

    // Once per batch: the lines reach the file, and a file replaced or resized by someone
    // else meanwhile is picked up before the next batch.
    void endBatch()
    {
        if (!m_file.isOpen())
            return;
        m_file.flush();
    }

    void beginBatch()
    {
        if (!m_file.isOpen())
            return;
        const QFileInfo onDisk(m_file.fileName());
        // A file gone is reopened by the next line at that line's path; reopening the old one
        // here would bring back a folder that was removed on purpose.
        if (!onDisk.exists())
            close();
        else if (onDisk.size() != m_file.size())
            open(m_file.fileName());
        else
            m_size = m_file.size();
    }

    void close()
    {
        if (m_file.isOpen())
            m_file.close();
    }

private:
    void open(const QString &path)
    {
        close();
        m_file.setFileName(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            m_size = m_file.size();
    }

    void rotate()
    {
        const QString path = m_file.fileName();
        const QString rotated = path + QStringLiteral(".1");
        // Closed first: Windows renames no open file. A plain rename refuses to replace an
        // existing ".1" there, which would leave every later rotation failing; replace it.
        close();
        if (QFile::exists(rotated))
            QFile::remove(rotated);
        const bool renamed = QFile::rename(path, rotated);
        open(path);
        if (renamed || !m_file.isOpen())
            return;
        // Rotation failed (the file may be held open elsewhere); it is retried on the next
        // line, but the file must not grow without bound meanwhile.
        if (m_size > ClientLogLimits::truncateThreshold && m_file.resize(0))
            m_size = 0;
    }

    QFile m_file;
    qint64 m_size = 0;
};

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
            // Everything queued so far is one batch, written with one flush.
            std::deque<Entry> batch;
            batch.swap(m_queue);
            lock.unlock();
            m_file.beginBatch();
            for (const Entry &e : batch)
                m_file.write(e);
            m_file.endBatch();
            lock.lock();
            m_written += batch.size();
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Entry> m_queue;
    quint64 m_queued = 0;
    quint64 m_written = 0;
    LogFile m_file;
    std::thread m_thread;
};

// Never destroyed: lines logged from static destructors must still find a writer. Pending
// lines are flushed at exit.
Writer &writer()
{
    static Writer *w = [] {
        // At exit, statics go in the reverse order of their making, mixed with the exit
        // handlers: the ones the writer's thread uses (the date format's locale and calendar)
        // are made before the flush is registered, so they outlive it.
        (void)timeText(0);
        (void)QFileInfo(QDir::tempPath()).exists();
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

namespace {

void writeLine(QByteArray utf8)
{
    // The time is taken now and formatted by the writer.
    writer().push(Entry{clientLogPath(), QDateTime::currentMSecsSinceEpoch(), std::move(utf8)});
}

} // namespace

void clientLog(const QString &message)
{
    QByteArray utf8 = message.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    writeLine(std::move(utf8));
}

void clientLogFlush()
{
    writer().flush();
}

namespace {

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        break;
    }
    return "fatal";
}

// The handler a test's Qt Test handler stays behind, or none (production).
QtMessageHandler s_kept = nullptr;

void forwardQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const char *category =
        context.category && std::strcmp(context.category, "default") != 0 ? context.category : "qt";
    const QString line = QStringLiteral("[%1] %2: %3")
                             .arg(QLatin1String(category), QLatin1String(levelName(type)), message);
    if (QtMessageHandler kept = s_kept) {
        // The kept handler prints the message itself.
        writeLine(line.toUtf8());
        if (type == QtFatalMsg)
            clientLogFlush();
        kept(type, context, message);
        return;
    }
    clientLog(line);
    if (type == QtFatalMsg) {
        // Qt aborts after a fatal message: the line must be in the file first.
        clientLogFlush();
        std::abort();
    }
}

} // namespace

void installClientLogMessageHandler()
{
    s_kept = nullptr;
    qInstallMessageHandler(forwardQtMessage);
}

QtMessageHandler installClientLogMessageHandlerBeside()
{
    QtMessageHandler previous = qInstallMessageHandler(forwardQtMessage);
    s_kept = previous == forwardQtMessage ? s_kept : previous;
    return previous;
}
