#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

/// The configuration document's shape, checked before it is cached or handed to the binder:
/// every key the client reads has its type. A node or strategy of the wrong shape is left
/// out; a document of the wrong shape, or one whose nodes are all unusable, is refused whole.
namespace ConfigDocument {

struct Checked {
    /// The document without what was left out; none when refused.
    std::optional<QJsonObject> document;
    /// Why it was refused.
    QString refusal;
    /// What was left out, one text each ("node 3: \"host\" is not a text").
    QStringList skipped;
};

[[nodiscard]] Checked check(const QJsonObject &document);

} // namespace ConfigDocument
