#include "wholenumber.h"

#include <QVariant>

#include <cmath>

namespace {

constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo53 = 9007199254740992.0;

// An integer literal that fits a qint64 is held as one; anything else as a double.
std::optional<qint64> integerLiteral(const QJsonValue &value)
{
    if (!value.isDouble() || value.toVariant().metaType() != QMetaType::fromType<qlonglong>())
        return std::nullopt;
    return value.toInteger();
}

} // namespace

namespace WholeNumber {

std::optional<qint64> truncated(double value)
{
    // -2^63 is a qint64, 2^63 is not; NaN fails both comparisons.
    if (!(value >= -twoTo63 && value < twoTo63))
        return std::nullopt;
    return static_cast<qint64>(value);
}

std::optional<qint64> exact(double value)
{
    if (!(std::fabs(value) <= twoTo53) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<qint64>(value);
}

std::optional<qint64> fromJson(const QJsonValue &value)
{
    if (const std::optional<qint64> literal = integerLiteral(value))
        return literal;
    return value.isDouble() ? exact(value.toDouble()) : std::nullopt;
}

std::optional<qint64> truncatedFromJson(const QJsonValue &value)
{
    if (const std::optional<qint64> literal = integerLiteral(value))
        return literal;
    return value.isDouble() ? truncated(value.toDouble()) : std::nullopt;
}

} // namespace WholeNumber
