#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

/// The text of a raised failure, for log lines and QML.
[[nodiscard]] inline QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
