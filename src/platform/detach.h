#pragma once

#include "platform/failuretext.h"
#include "platform/platformlog.h"

#include <QCoroTask>
#include <QString>

#include <type_traits>
#include <utility>

namespace DetachDetail {

template <typename T> QCoro::Task<void> logFailure(QCoro::Task<T> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        qCInfo(lcPlatform).noquote()
            << QStringLiteral("%1 failed: %2").arg(what, failureText(std::current_exception()));
    }
}

} // namespace DetachDetail

/// Lets `task` run on without a waiter; its failure is logged as "{what} failed: {reason}".
template <typename T> void detach(QCoro::Task<T> task, QString what)
{
    // The tracking task runs eagerly and lives until `task` ends.
    DetachDetail::logFailure(std::move(task), std::move(what));
}
