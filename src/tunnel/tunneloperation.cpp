#include "tunneloperation.h"

#include "platform/failuretext.h"

namespace {

QCoro::Task<void> awaited(TunnelOperation op)
{
    co_await op;
}

QString errorCode(std::exception_ptr error)
{
    return TunnelOperation::errorText(error);
}

} // namespace

QString TunnelOperation::errorText(const std::exception_ptr &error)
{
    return failureText(error);
}

QCoro::QmlTask tunnelQmlCall(TunnelOperation op)
{
    auto task = awaited(std::move(op));
    return QmlCall::wrap(std::move(task), &errorCode);
}
