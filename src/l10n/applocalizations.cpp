#include "applocalizations.h"

#include <QByteArray>

namespace {

// arg() scans the text once, so a value that itself holds "%1" is inserted unchanged.
QString withText(const char *id, const QString &value)
{
    return qtTrId(id).arg(value);
}

QString withNumber(const char *id, qint64 value)
{
    // arg() of an integer never groups digits nor uses the locale's digits.
    return qtTrId(id).arg(value);
}

} // namespace

QString AppLocalizations::text(const char *id)
{
    return qtTrId(id);
}

QString AppLocalizations::accAccountLabel(const QString &accountNumber)
{
    return withText("accAccountLabel", accountNumber);
}

QString AppLocalizations::accLinkedMethods(const QStringList &methods)
{
    return withText("accLinkedMethods", methods.join(QStringLiteral(", ")));
}

QString AppLocalizations::amActionFailed(const QString &error)
{
    return withText("amActionFailed", error);
}

QString AppLocalizations::amAuthError(const QString &code)
{
    return withText("amAuthError", code);
}

QString AppLocalizations::daysAgo(int days)
{
    return withNumber("daysAgo", days);
}

QString AppLocalizations::deviceCountLabel(int count)
{
    // %n, not %Ln: the count keeps Latin digits under every language.
    return qtTrId("deviceCountLabel", count);
}

QString AppLocalizations::deviceRevokeBody(const QString &device)
{
    return withText("deviceRevokeBody", device);
}

QString AppLocalizations::errLoginFailedGeneric(const QString &code)
{
    return withText("errLoginFailedGeneric", code);
}

QString AppLocalizations::hoursAgo(int hours)
{
    return withNumber("hoursAgo", hours);
}

QString AppLocalizations::minutesAgo(int minutes)
{
    return withNumber("minutesAgo", minutes);
}

QString AppLocalizations::passphraseFileBody(const QString &accountNumber,
                                             const QString &passphrase)
{
    return qtTrId("passphraseFileBody").arg(accountNumber, passphrase);
}

QString AppLocalizations::passphraseFileSaveFailed(const QString &error)
{
    return withText("passphraseFileSaveFailed", error);
}

QString AppLocalizations::passphraseFileSaved(const QString &path)
{
    return withText("passphraseFileSaved", path);
}

QString AppLocalizations::pliLoginFailed(const QString &code)
{
    return withText("pliLoginFailed", code);
}

QString AppLocalizations::psuErrorGeneric(const QString &code)
{
    return withText("psuErrorGeneric", code);
}

QString AppLocalizations::qrLoginCountdown(int seconds)
{
    return withNumber("qrLoginCountdown", seconds);
}

QString AppLocalizations::referralPreviewDiscount(const QString &percent)
{
    return withText("referralPreviewDiscount", percent);
}

QString AppLocalizations::referralRewardDays(int days)
{
    // %n, as deviceCountLabel: Latin digits under every language.
    return qtTrId("referralRewardDays", days);
}

QString AppLocalizations::rtAppliesOnConnect(const QString &item)
{
    return withText("rtAppliesOnConnect", item);
}

QString AppLocalizations::sessionRevokeBody(const QString &session)
{
    return withText("sessionRevokeBody", session);
}

QString AppLocalizations::statsRemaining(const QString &remaining)
{
    return withText("statsRemaining", remaining);
}

QString AppLocalizations::statsUsedInPeriod(const QString &period)
{
    return withText("statsUsedInPeriod", period);
}

QString AppLocalizations::statsUsedOf(const QString &limit)
{
    return withText("statsUsedOf", limit);
}

QString AppLocalizations::supportSuccessBodyWithNumber(qint64 number)
{
    return withNumber("supportSuccessBodyWithNumber", number);
}

QString AppLocalizations::updateAvailableTitle(const QString &version)
{
    return withText("updateAvailableTitle", version);
}

QString AppLocalizations::wizardStep(int step, int total)
{
    // Both numbers in one pass: each translation puts %1 and %2 where its grammar wants them.
    return qtTrId("wizardStep").arg(QString::number(step), QString::number(total));
}
