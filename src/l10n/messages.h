#pragma once

#include <QList>

/// The catalogue's message ids, each defined once in catalogue/ with its English text.
namespace Messages {

/// Every id, in the order of the translation files.
[[nodiscard]] const QList<const char *> &ids();

} // namespace Messages
