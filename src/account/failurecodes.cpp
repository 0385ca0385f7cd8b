#include "failurecodes.h"

#include "account/accountlog.h"
#include "apierrors.h"
#include "httptypes.h"
#include "session.h"

#include <QDebug>

QString classifyTransportError(std::exception_ptr error, const QString &operation)
{
    QString text;
    QString code;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        text = e.toString();
        code = QStringLiteral("server_error");
    } catch (const HttpClientError &e) {
        text = e.message();
        code = QStringLiteral("network_error");
    } catch (const FormatError &e) {
        text = QString::fromUtf8(e.what());
        code = QStringLiteral("server_error");
    } catch (const AuthException &e) {
        text = e.toString();
        code = QStringLiteral("unexpected_error");
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
        code = QStringLiteral("unexpected_error");
    } catch (...) {
        text = QStringLiteral("unknown failure");
        code = QStringLiteral("unexpected_error");
    }
    qCDebug(lcAccount).noquote() << QStringLiteral("[account] %1 failed: %2").arg(operation, text);
    return code;
}

QString accountErrorCode(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthException &e) {
        return e.code();
    } catch (const ApiException &e) {
        return e.message().startsWith(QLatin1String("HTTP "))
                   ? QStringLiteral("http_%1").arg(e.statusCode())
                   : e.message();
    } catch (const std::logic_error &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return classifyTransportError(error, QStringLiteral("account_call"));
    }
}

void logSwallowedFailure(const QString &operation, std::exception_ptr error)
{
    QString what;
    try {
        std::rethrow_exception(error);
    } catch (const AuthException &e) {
        what = e.toString();
    } catch (const ApiException &e) {
        // The body may echo what was sent: the status alone.
        what = e.message().startsWith(QLatin1String("HTTP "))
                   ? QStringLiteral("HTTP %1").arg(e.statusCode())
                   : e.message();
    } catch (const HttpClientError &e) {
        what = e.message();
    } catch (const std::exception &e) {
        what = QString::fromUtf8(e.what()).left(120);
    } catch (...) {
        what = QStringLiteral("unknown failure");
    }
    qCInfo(lcAccount).noquote() << QStringLiteral("[account] %1 failed: %2").arg(operation, what);
}
