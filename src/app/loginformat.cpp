#include "loginformat.h"

#include "l10n/applocalizations.h"

#include <QHash>

namespace {

const QString genericKey = QStringLiteral("errLoginFailedGeneric");

} // namespace

QString LoginFormat::errorKey(const QString &code)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("invalid_credentials"), QStringLiteral("errInvalidCredentials")},
        {QStringLiteral("device_limit_reached"), QStringLiteral("errDeviceLimit")},
        {QStringLiteral("handoff_expired"), QStringLiteral("errHandoffExpired")},
        {QStringLiteral("email_taken"), QStringLiteral("emailAlreadyRegistered")},
        {QStringLiteral("weak_password"), QStringLiteral("passwordTooWeak")},
        {QStringLiteral("server_url_missing"), QStringLiteral("errServerUnreachable")},
        {QStringLiteral("network_error"), QStringLiteral("errNetworkError")},
        {QStringLiteral("server_error"), QStringLiteral("errServerError")},
        {QStringLiteral("unexpected_error"), QStringLiteral("errUnexpectedError")},
    };
    if (code.isEmpty())
        return {};
    return keys.value(code, genericKey);
}

QString LoginFormat::errorText(const QString &code)
{
    const QString key = errorKey(code);
    if (key.isEmpty())
        return {};
    if (key == genericKey)
        return AppLocalizations::errLoginFailedGeneric(code);
    return AppLocalizations::text(key.toLatin1().constData());
}

QString LoginFormat::signInLanguage(const QString &uiLanguage)
{
    static const QStringList known = {QStringLiteral("en"), QStringLiteral("ru"),
                                      QStringLiteral("zh"), QStringLiteral("fa")};
    const QString code = uiLanguage.toLower();
    return known.contains(code) ? code : QString();
}

QString LoginFormat::emailProblemKey(const QString &email)
{
    const QString trimmed = email.trimmed();
    return trimmed.isEmpty() || !trimmed.contains(QLatin1Char('@'))
               ? QStringLiteral("lgEmailInvalid")
               : QString();
}

QString LoginFormat::passwordProblemKey(const QString &password, bool signUp)
{
    if (password.isEmpty())
        return QStringLiteral("lgFieldRequired");
    if (signUp && password.size() < 8)
        return QStringLiteral("passwordTooWeak");
    return {};
}

QString LoginFormat::inviteCode(const QString &typed)
{
    return typed.trimmed().toUpper();
}

QString LoginFormat::handoffToken(const QString &scanned)
{
    QString text = scanned;
    const qsizetype at = text.indexOf(QLatin1String("korvan-handoff://"));
    if (at >= 0)
        text.remove(at, qsizetype(sizeof("korvan-handoff://") - 1));
    return text.trimmed();
}
