#pragma once

#include "platform/qmlcall.h"

#include <QString>
#include <exception>

/// "server_error", "network_error" or "unexpected_error"; logs the failure.
[[nodiscard]] QString classifyTransportError(std::exception_ptr error, const QString &operation);

/// The error code a caller sees for a failure: the Auth or Api code, or the classification of
/// anything else.
[[nodiscard]] QString accountErrorCode(std::exception_ptr error);

/// A failure the caller only sees as an empty answer: one short line in the client log (the
/// kind of failure and its status, never a body or a token).
void logSwallowedFailure(const QString &operation, std::exception_ptr error);

/// QML's form of an account operation (see QmlCall).
template <typename T> QCoro::QmlTask accountQmlCall(QCoro::Task<T> task)
{
    return QmlCall::wrap(std::move(task), &accountErrorCode);
}
