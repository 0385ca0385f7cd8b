#include "tunneloperation.h"

#include "platform/failuretext.h"

void TunnelOperation::then(QJSValue callback) const
{
    const TunnelOperation op = *this;
    onFinished([op, callback]() mutable {
        if (!callback.isCallable())
            return;
        const QString text = op.error() ? errorText(op.error()) : QString();
        callback.call({QJSValue(text)});
    });
}

QString TunnelOperation::errorText(const std::exception_ptr &error)
{
    return failureText(error);
}
