#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

/// A JSON object of texts, written with its keys in the given order (the API's documented
/// body order; QJsonObject would sort them).
using TextFields = QList<QPair<QString, QString>>;
[[nodiscard]] QByteArray jsonObjectText(const TextFields &fields);
