#include "app/licenselist.h"
#include "app/applog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

LicenseList::LicenseList(QObject *parent) : LicenseList(QStringLiteral(":/licenses"), parent) {}

LicenseList::LicenseList(QString root, QObject *parent) : QObject(parent), m_root(std::move(root))
{
    QFile index(m_root + QStringLiteral("/index.json"));
    if (!index.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "licence index missing:" << index.fileName();
        return;
    }
    const auto entries = QJsonDocument::fromJson(index.readAll()).array();
    for (const auto &entry : entries) {
        const auto o = entry.toObject();
        m_components.append(
            QVariantMap{{QStringLiteral("name"), o.value(u"name").toString()},
                        {QStringLiteral("packages"), o.value(u"packages").toString()}});
        m_files.append(o.value(u"file").toString());
    }
}

QString LicenseList::text(int index) const
{
    if (index < 0 || index >= m_files.size())
        return {};
    QFile f(m_root + u'/' + m_files.at(index));
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "licence text missing:" << f.fileName();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}
