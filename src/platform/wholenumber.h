#pragma once

#include <QJsonValue>

#include <optional>

/// The one way a number from outside (an API answer, a stored file, the core) becomes an
/// integer: a double outside a qint64's range, or not a number at all, converts to nothing
/// (a plain cast would be undefined behaviour).
namespace WholeNumber {

/// `value` truncated toward zero when that fits a qint64; none for NaN, the infinities and
/// anything at or beyond ±2^63.
[[nodiscard]] std::optional<qint64> truncated(double value);
/// `value` when it is a whole number that a double holds exactly (|value| <= 2^53); none
/// otherwise.
[[nodiscard]] std::optional<qint64> exact(double value);
/// A JSON number as an integer: an integer literal as written (the parser keeps those
/// exactly up to ±2^63), any other number through exact(); none for other types.
[[nodiscard]] std::optional<qint64> fromJson(const QJsonValue &value);
/// The same, truncating a fraction through truncated().
[[nodiscard]] std::optional<qint64> truncatedFromJson(const QJsonValue &value);

} // namespace WholeNumber
