/*
 * Implements Preferences by forwarding every call to a Backend chosen at construction. That is the
 * current user's registry key on Windows, or a JSON file elsewhere or whenever a path is given.
 * The JSON backend keeps all values in a map under a mutex and marks it dirty on each real change.
 * It queues one write per event-loop pass, run by sync on a single-thread pool, and sync writes a
 * snapshot through DurableFile. Typed getters answer nullopt when the stored value has another
 * type, and the registry backend writes at once and only logs failures.
 */
#include "preferences.h"

#include "durablefile.h"
#include "platform/platformlog.h"
#include "wholenumber.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>

#ifdef Q_OS_WIN
#include "platform/win/registrystore.h"
#endif

namespace {

// Only a genuine string counts as text; numbers and booleans are not converted.
bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

} // namespace

// The one place that knows how each kind of value is kept.
class Preferences::Backend {
public:
    using Recovery = Preferences::Recovery;
    virtual ~Backend() = default;
    virtual std::optional<QString> text(const QString &key) const = 0;
    virtual std::optional<bool> boolean(const QString &key) const = 0;
    virtual std::optional<qint64> integer(const QString &key) const = 0;
    virtual std::optional<QStringList> textList(const QString &key) const = 0;
    virtual void setText(const QString &key, const QString &value) = 0;
    virtual void setBoolean(const QString &key, bool value) = 0;
    virtual void setInteger(const QString &key, qint64 value) = 0;
    virtual void setTextList(const QString &key, const QStringList &value) = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
    virtual bool sync() = 0;
    virtual QFuture<bool> syncSoon() = 0;
    virtual QString location() const = 0;
    // Only a backend that reads a file can have recovered anything, so the default reports none.
    virtual Recovery recovery() const { return Recovery::None; }
};

namespace {

// A JSON file, all of it in memory. Changes are written together from the event loop (or at
// sync and destruction) through DurableFile.
class JsonFileBackend final : public Preferences::Backend {
public:
    explicit JsonFileBackend(const QString &filePath) : m_file(filePath)
    {
        m_writer.setMaxThreadCount(1);
        // JSON keeps booleans, numbers, texts and lists apart, which INI does not.
        const DurableFile::Content content = m_file.read(DurableFile::jsonObjectProblem);
        // Content that parses to something other than a JSON object gives an empty map, because
        // object() then returns an empty object.
        if (!content.data.isEmpty())
            m_values = QJsonDocument::fromJson(content.data).object().toVariantMap();
        // Copy maps to FromCopy and Damaged to Defaults; every other source means the store opened
        // as written.
        switch (content.source) {
        case DurableFile::Source::Copy:
            m_recovery = Recovery::FromCopy;
            break;
        case DurableFile::Source::Damaged:
            m_recovery = Recovery::Defaults;
            break;
        default:
            m_recovery = Recovery::None;
        }
    }
    ~JsonFileBackend() override
    {
        // Waits for queued background writes first, then writes whatever is still dirty, so the
        // last changes reach disk before the file object goes.
        m_writer.waitForDone();
        sync();
    }

    std::optional<QString> text(const QString &key) const override
    {
        const QVariant v = value(key);
        // A missing key yields an invalid QVariant, so absence and a wrong type both read as
        // nullopt.
        if (!isText(v))
            return std::nullopt;
        return v.toString();
    }

    std::optional<bool> boolean(const QString &key) const override
    {
        const QVariant v = value(key);
        // Only a stored boolean counts; 0, 1 or the text "true" read as absent.
        if (v.typeId() != QMetaType::Bool)
            return std::nullopt;
        return v.toBool();
    }

    std::optional<qint64> integer(const QString &key) const override
    {
        const QVariant v = value(key);
        switch (v.typeId()) {
        // A value set through setInteger keeps its integer type in memory until the file is read
        // back.
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return v.toLongLong();
        // A value written as 42 comes back from the file as the double 42.0, which is why this
        // case exists.
        case QMetaType::Double: {
            // JSON numbers read back as doubles; only whole numbers are integers.
            return WholeNumber::exact(v.toDouble());
        }
        default:
            return std::nullopt;
        }
    }

    std::optional<QStringList> textList(const QString &key) const override
    {
        const QVariant v = value(key);
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList();
        if (v.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QStringList out;
        // One item that is not text makes the whole list absent: ["a", 1] reads as nullopt.
        for (const QVariant &item : v.toList()) {
            if (!isText(item))
                return std::nullopt;
            out.append(item.toString());
        }
        return out;
    }

    void setText(const QString &key, const QString &value) override { set(key, value); }
    void setBoolean(const QString &key, bool value) override { set(key, value); }
    void setInteger(const QString &key, qint64 value) override { set(key, value); }
    void setTextList(const QString &key, const QStringList &value) override
    {
        // Stored as a list even when empty, so an empty list stays a list.
        set(key, QVariant::fromValue(QVariantList(value.begin(), value.end())));
    }
    bool contains(const QString &key) const override
    {
        QMutexLocker lock(&m_mutex);
        return m_values.contains(key);
    }
    void remove(const QString &key) override
    {
        QMutexLocker lock(&m_mutex);
        // Removing an absent key changes nothing and queues no write.
        if (m_values.remove(key) > 0)
            changed();
    }
    bool sync() override
    {
        // One write at a time, each from a copy taken after the one before it, so the file
        // never goes back to older values; changes go on meanwhile.
        QMutexLocker writing(&m_writeMutex);
        QVariantMap values;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_dirty)
                return true;
            values = m_values;
            // Dirty is cleared before writing, so a change made during the write sets it again and
            // gets a later write of its own.
            m_dirty = false;
        }
        const QByteArray json =
            QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Indented);
        // An empty error text from the write means it succeeded.
        if (m_file.write(json).isEmpty())
            return true;
        // Still dirty after a failure: the next change tries again.
        QMutexLocker lock(&m_mutex);
        m_dirty = true;
        return false;
    }
    QFuture<bool> syncSoon() override
    {
        // The task captures this; the destructor's waitForDone keeps the object alive until every
        // queued task has run.
        return QtConcurrent::run(&m_writer, [this] { return sync(); });
    }
    QString location() const override { return m_file.path(); }
    Recovery recovery() const override { return m_recovery; }

private:
    QVariant value(const QString &key) const
    {
        QMutexLocker lock(&m_mutex);
        // Returned by value under the lock, so callers never hold a reference into the shared map.
        return m_values.value(key);
    }

    void set(const QString &key, const QVariant &value)
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_values.find(key);
        // An equal value of the same type is ignored, so setting a value again does not rewrite
        // the file; the type check also keeps an integer 1 apart from a boolean true.
        if (it != m_values.end() && it->typeId() == value.typeId() && *it == value)
            return;
        m_values.insert(key, value);
        changed();
    }

    // Called with the mutex held. One write for every change made in one pass of the loop.
    void changed()
    {
        m_dirty = true;
        // With no application there is no event loop to run a queued write, so the change waits
        // for sync() or destruction.
        if (m_writeQueued || !QCoreApplication::instance())
            return;
        m_writeQueued = true;
        // Posted to m_context's thread; until it runs, further changes only set dirty, so a burst
        // of changes in one pass costs one write.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                {
                    QMutexLocker lock(&m_mutex);
                    // Cleared before syncing, so a change arriving after this point queues another
                    // write.
                    m_writeQueued = false;
                }
                // Off this thread: with thousands of servers the file is megabytes.
                syncSoon();
            },
            Qt::QueuedConnection);
    }

    DurableFile m_file;
    // Held by the one write under way; m_mutex guards the values alone.
    QMutex m_writeMutex;
    mutable QMutex m_mutex;
    QVariantMap m_values;
    Recovery m_recovery = Recovery::None;
    bool m_dirty = false;
    bool m_writeQueued = false;
    // Queued writes are dropped with it.
    QObject m_context;
    // One thread: writes run in the order they were asked for.
    QThreadPool m_writer;
};

#ifdef Q_OS_WIN
// The registry, one registry type per kind of value. QSettings' native format would store a
// boolean as the text "true" and so lose the distinction between kinds.
class RegistryBackend final : public Preferences::Backend {
public:
    // Values live in the current user's hive, under the application's own key.
    RegistryBackend() : m_store(korvan::win::Hive::CurrentUser, L"Software\\Korvan") {}

    std::optional<QString> text(const QString &key) const override
    {
        const auto v = m_store.text(key.toStdWString());
        if (!v)
            return std::nullopt;
        return QString::fromStdWString(*v);
    }
    std::optional<bool> boolean(const QString &key) const override
    {
        return m_store.boolean(key.toStdWString());
    }
    std::optional<qint64> integer(const QString &key) const override
    {
        const auto v = m_store.integer(key.toStdWString());
        if (!v)
            return std::nullopt;
        return static_cast<qint64>(*v);
    }
    std::optional<QStringList> textList(const QString &key) const override
    {
        const auto v = m_store.textList(key.toStdWString());
        if (!v)
            return std::nullopt;
        QStringList out;
        out.reserve(static_cast<qsizetype>(v->size()));
        for (const auto &item : *v)
            out.append(QString::fromStdWString(item));
        return out;
    }
    void setText(const QString &key, const QString &value) override
    {
        // Write failures are only logged, since the setter has no way to report them.
        report(key, m_store.setText(key.toStdWString(), value.toStdWString()));
    }
    void setBoolean(const QString &key, bool value) override
    {
        report(key, m_store.setBoolean(key.toStdWString(), value));
    }
    void setInteger(const QString &key, qint64 value) override
    {
        report(key, m_store.setInteger(key.toStdWString(), value));
    }
    void setTextList(const QString &key, const QStringList &value) override
    {
        std::vector<std::wstring> items;
        items.reserve(static_cast<size_t>(value.size()));
        for (const QString &item : value)
            items.push_back(item.toStdWString());
        report(key, m_store.setTextList(key.toStdWString(), items));
    }
    bool contains(const QString &key) const override
    {
        return m_store.contains(key.toStdWString());
    }
    void remove(const QString &key) override { report(key, m_store.remove(key.toStdWString())); }
    bool sync() override { return true; } // registry writes are immediate
    // Nothing is ever pending, so the future is ready with true.
    QFuture<bool> syncSoon() override { return QtFuture::makeReadyFuture(true); }
    QString location() const override { return QString::fromStdWString(m_store.location()); }

private:
    static void report(const QString &key, korvan::win::Status status)
    {
        // A nonzero status is a Windows error code, logged together with the key.
        if (status != 0)
            qCWarning(lcPlatform, "[preferences] writing %s failed with Windows error %ld",
                      qPrintable(key), static_cast<long>(status));
    }

    korvan::win::RegistryStore m_store;
};
#endif

} // namespace

QString Preferences::defaultFilePath()
{
    // On Linux this is typically ~/.config/Korvan/korvan.json.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Korvan/korvan.json");
}

Preferences::Preferences()
{
#ifdef Q_OS_WIN
    m_backend = std::make_unique<RegistryBackend>();
#else
    // Without a registry the user's store is the JSON file at defaultFilePath().
    m_backend = std::make_unique<JsonFileBackend>(defaultFilePath());
#endif
}

// Always a JSON file, on Windows too.
Preferences::Preferences(const QString &filePath)
    : m_backend(std::make_unique<JsonFileBackend>(filePath))
{}

// Defined here, where Backend is a complete type, as unique_ptr's deletion requires.
Preferences::~Preferences() = default;

std::optional<QString> Preferences::text(const QString &key) const
{
    // Every public accessor forwards to the backend unchanged, so typing and failure rules are the
    // backend's.
    return m_backend->text(key);
}

std::optional<bool> Preferences::boolean(const QString &key) const
{
    return m_backend->boolean(key);
}

std::optional<qint64> Preferences::integer(const QString &key) const
{
    return m_backend->integer(key);
}

std::optional<QStringList> Preferences::textList(const QString &key) const
{
    return m_backend->textList(key);
}

void Preferences::setText(const QString &key, const QString &value)
{
    m_backend->setText(key, value);
}

void Preferences::setBoolean(const QString &key, bool value)
{
    m_backend->setBoolean(key, value);
}

void Preferences::setInteger(const QString &key, qint64 value)
{
    m_backend->setInteger(key, value);
}

void Preferences::setTextList(const QString &key, const QStringList &value)
{
    m_backend->setTextList(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return m_backend->contains(key);
}

void Preferences::remove(const QString &key)
{
    m_backend->remove(key);
}

bool Preferences::sync()
{
    return m_backend->sync();
}

QFuture<bool> Preferences::syncSoon()
{
    return m_backend->syncSoon();
}

Preferences::Recovery Preferences::recovery() const
{
    return m_backend->recovery();
}

QString Preferences::location() const
{
    return m_backend->location();
}
