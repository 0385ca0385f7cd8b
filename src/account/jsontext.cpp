#include "jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QByteArray quoted(const QString &text)
{
    // The array's serialisation gives the exact JSON string escaping.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

QByteArray jsonObjectText(const TextFields &fields)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += quoted(fields[i].first) + ':' + quoted(fields[i].second);
    }
    out += '}';
    return out;
}

std::optional<QJsonObject> parseJsonObject(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}
