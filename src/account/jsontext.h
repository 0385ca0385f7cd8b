#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

/// A JSON object of texts, written with its keys in the given order (the API's documented
/// body order; QJsonObject would sort them).
using TextFields = QList<QPair<QString, QString>>;
[[nodiscard]] QByteArray jsonObjectText(const TextFields &fields);

/// The text as a JSON object; none when it is not JSON or not an object.
[[nodiscard]] std::optional<QJsonObject> parseJsonObject(const QString &text);
