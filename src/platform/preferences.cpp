#include "preferences.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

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

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Korvan/korvan.json");
}

Preferences::Preferences()
{
#ifdef Q_OS_WIN
    m_settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvan"),
                                             QSettings::NativeFormat);
#else
    m_settings = std::make_unique<QSettings>(defaultFilePath(), jsonFormat());
#endif
}

Preferences::Preferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, jsonFormat()))
{
}

Preferences::~Preferences() = default;

std::optional<QString> Preferences::text(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (!isText(v))
        return std::nullopt;
    return v.toString();
}

std::optional<bool> Preferences::boolean(const QString &key) const
{
    const QVariant v = m_settings->value(key);
    if (v.typeId() != QMetaType::Bool)
        return std::nullopt;
    return v.toBool();
}

std::optional<qint64> Preferences::integer(const QString &key) const
{
    const QVariant v = m_settings->value(key);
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

std::optional<QStringList> Preferences::textList(const QString &key) const
{
    const QVariant v = m_settings->value(key);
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

void Preferences::setText(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
}

void Preferences::setBoolean(const QString &key, bool value)
{
    m_settings->setValue(key, value);
}

void Preferences::setInteger(const QString &key, qint64 value)
{
    m_settings->setValue(key, value);
}

void Preferences::setTextList(const QString &key, const QStringList &value)
{
    // Stored as a list even when empty, so an empty list stays a list.
    m_settings->setValue(key, QVariant::fromValue(QVariantList(value.begin(), value.end())));
}

bool Preferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void Preferences::remove(const QString &key)
{
    m_settings->remove(key);
}

void Preferences::sync()
{
    m_settings->sync();
}

QString Preferences::location() const
{
    return m_settings->fileName();
}
