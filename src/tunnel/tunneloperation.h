#pragma once

#include "platform/singleflight.h"

#include <QJSValue>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <exception>

/// The tunnel's asynchronous operations as C++ and QML see them: a shared task (`co_await op`
/// re-raises its failure) that QML follows with `op.then(fn)`, fn called with the failure
/// text, empty on success. The work runs to its end whether or not anyone keeps a copy.
class TunnelOperation : public SharedTask<void> {
    Q_GADGET
    Q_PROPERTY(bool finished READ isFinished)
public:
    /// An operation that has already finished successfully.
    TunnelOperation() = default;
    /// Tracks `task` (it is already running).
    explicit TunnelOperation(QCoro::Task<void> task) : SharedTask<void>(std::move(task)) {}
    TunnelOperation(SharedTask<void> task) : SharedTask<void>(std::move(task)) {}

    /// QML: calls `callback(errorText)` when the operation ends ("" on success).
    Q_INVOKABLE void then(QJSValue callback) const;

    /// The text of a raised failure, for log lines and QML.
    [[nodiscard]] static QString errorText(const std::exception_ptr &error);
};

Q_DECLARE_METATYPE(TunnelOperation)
