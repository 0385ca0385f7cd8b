#include "preferences.h"

#include "platform/platformlog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

#ifdef Q_OS_WIN
#include "platform/win/registrystore.h"
#endif

namespace {

// JSON keeps booleans, numbers, texts and lists apart, which INI does not.
bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray data = device.readAll();
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject obj = doc.object();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject obj;
    for (auto it = map.begin(); it != map.end(); ++it)
        obj.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(obj).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

} // namespace

// The one place that knows how each kind of value is kept.
class Preferences::Backend {
public:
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
    virtual void sync() = 0;
    virtual QString location() const = 0;
};

namespace {

// A JSON file through QSettings: JSON keeps booleans, numbers, texts and lists apart.
class JsonFileBackend final : public Preferences::Backend {
public:
    explicit JsonFileBackend(const QString &filePath) : m_settings(filePath, jsonFormat()) {}

    std::optional<QString> text(const QString &key) const override
    {
        const QVariant v = m_settings.value(key);
        if (!isText(v))
            return std::nullopt;
        return v.toString();
    }

    std::optional<bool> boolean(const QString &key) const override
    {
        const QVariant v = m_settings.value(key);
        if (v.typeId() != QMetaType::Bool)
            return std::nullopt;
        return v.toBool();
    }

    std::optional<qint64> integer(const QString &key) const override
    {
        const QVariant v = m_settings.value(key);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            return v.toLongLong();
        case QMetaType::Double: {
            // JSON numbers read back as doubles; only whole numbers are integers.
            const double d = v.toDouble();
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
                return static_cast<qint64>(d);
            return std::nullopt;
        }
        default:
            return std::nullopt;
        }
    }

    std::optional<QStringList> textList(const QString &key) const override
    {
        const QVariant v = m_settings.value(key);
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList();
        if (v.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QStringList out;
        for (const QVariant &item : v.toList()) {
            if (!isText(item))
                return std::nullopt;
            out.append(item.toString());
        }
        return out;
    }

    void setText(const QString &key, const QString &value) override
    {
        m_settings.setValue(key, value);
    }
    void setBoolean(const QString &key, bool value) override { m_settings.setValue(key, value); }
    void setInteger(const QString &key, qint64 value) override { m_settings.setValue(key, value); }
    void setTextList(const QString &key, const QStringList &value) override
    {
        // Stored as a list even when empty, so an empty list stays a list.
        m_settings.setValue(key, QVariant::fromValue(QVariantList(value.begin(), value.end())));
    }
    bool contains(const QString &key) const override { return m_settings.contains(key); }
    void remove(const QString &key) override { m_settings.remove(key); }
    void sync() override { m_settings.sync(); }
    QString location() const override { return m_settings.fileName(); }

private:
    QSettings m_settings;
};

#ifdef Q_OS_WIN
// The registry, one registry type per kind of value. QSettings' native format would store a
// boolean as the text "true" and so lose the distinction between kinds.
class RegistryBackend final : public Preferences::Backend {
public:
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
    void sync() override {} // registry writes are immediate
    QString location() const override { return QString::fromStdWString(m_store.location()); }

private:
    static void report(const QString &key, korvan::win::Status status)
    {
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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Korvan/korvan.json");
}

Preferences::Preferences()
{
#ifdef Q_OS_WIN
    m_backend = std::make_unique<RegistryBackend>();
#else
    m_backend = std::make_unique<JsonFileBackend>(defaultFilePath());
#endif
}

Preferences::Preferences(const QString &filePath)
    : m_backend(std::make_unique<JsonFileBackend>(filePath))
{}

Preferences::~Preferences() = default;

std::optional<QString> Preferences::text(const QString &key) const
{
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

void Preferences::sync()
{
    m_backend->sync();
}

QString Preferences::location() const
{
    return m_backend->location();
}
