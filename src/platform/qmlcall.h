#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <type_traits>

/// The one form of an asynchronous operation QML awaits: a QCoro::QmlTask that resolves to
/// {"ok": true, "value": ...} or {"ok": false, "error": code}; it never rejects.
namespace QmlCall {

/// The short code QML shows for a failure.
using ErrorCode = QString (*)(std::exception_ptr);

namespace detail {
template <typename T> struct IsList : std::false_type {};
template <typename T> struct IsList<QList<T>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace detail

/// Records by their `toVariantMap()` (or a `toQmlValue()` found beside them), lists item by
/// item, an absent optional as undefined.
template <typename T> QVariant toVariant(const T &value)
{
    if constexpr (requires { value.toVariantMap(); }) {
        return value.toVariantMap();
    } else if constexpr (requires { toQmlValue(value); }) {
        return toQmlValue(value);
    } else if constexpr (detail::IsList<T>::value) {
        QVariantList out;
        for (const auto &item : value)
            out.append(toVariant(item));
        return out;
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? toVariant(*value) : QVariant();
    } else {
        return QVariant::fromValue(value);
    }
}

template <typename T> QCoro::Task<QVariant> settle(QCoro::Task<T> task, ErrorCode code)
{
    QVariant value;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            const T result = co_await std::move(task);
            value = toVariant(result);
        }
    } catch (...) {
        co_return QVariantMap{{QStringLiteral("ok"), false},
                              {QStringLiteral("error"), code(std::current_exception())}};
    }
    co_return QVariantMap{{QStringLiteral("ok"), true}, {QStringLiteral("value"), value}};
}

/// The QML form of `task`, failures named by `code`.
template <typename T> QCoro::QmlTask wrap(QCoro::Task<T> task, ErrorCode code)
{
    return settle(std::move(task), code);
}

inline QCoro::Task<QVariant> settleCode(QCoro::Task<QString> task)
{
    const QString code = co_await std::move(task);
    if (!code.isEmpty())
        co_return QVariantMap{{QStringLiteral("ok"), false}, {QStringLiteral("error"), code}};
    co_return QVariantMap{{QStringLiteral("ok"), true}, {QStringLiteral("value"), QVariant()}};
}

/// The QML form of an operation that never raises and answers with its failure code, empty
/// on success.
inline QCoro::QmlTask fromCode(QCoro::Task<QString> task)
{
    return settleCode(std::move(task));
}

} // namespace QmlCall
