#pragma once

#include "platform/qmlcall.h"
#include "platform/singleflight.h"

#include <QCoroQmlTask>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <exception>

/// The tunnel's asynchronous operations: a shared task (`co_await op` re-raises its failure).
/// The work runs to its end whether or not anyone keeps a copy. QML sees one through
/// `tunnelQmlCall`.
class TunnelOperation : public SharedTask<void> {
public:
    /// An operation that has already finished successfully.
    TunnelOperation() = default;
    /// Tracks `task` (it is already running).
    explicit TunnelOperation(QCoro::Task<void> task) : SharedTask<void>(std::move(task)) {}
    TunnelOperation(SharedTask<void> task) : SharedTask<void>(std::move(task)) {}

    /// The text of a raised failure, for log lines and QML.
    [[nodiscard]] static QString errorText(const std::exception_ptr &error);
};

/// QML's form of a tunnel operation (see QmlCall): `{ok: true}`, or `{ok: false, error}` with
/// the failure's text.
[[nodiscard]] QCoro::QmlTask tunnelQmlCall(TunnelOperation op);
