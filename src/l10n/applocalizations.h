#pragma once

#include <QString>
#include <QStringList>

/// The message catalogue as C++ code reads it: plain texts by id, and every text with
/// parameters built in the wording of the language in force (see Localization).
///
/// Whole numbers are inserted as plain Latin digits without grouping in every language; text
/// arguments are inserted unchanged, even when they contain "%1" themselves.
class AppLocalizations {
public:
    /// The text of a plain message.
    [[nodiscard]] static QString text(const char *id);

    [[nodiscard]] static QString accAccountLabel(const QString &accountNumber);
    /// The methods are joined by ", ".
    [[nodiscard]] static QString accLinkedMethods(const QStringList &methods);
    [[nodiscard]] static QString amActionFailed(const QString &error);
    [[nodiscard]] static QString amAuthError(const QString &code);
    [[nodiscard]] static QString daysAgo(int days);
    /// Worded by the plural category of count in the language in force.
    [[nodiscard]] static QString deviceCountLabel(int count);
    [[nodiscard]] static QString deviceRevokeBody(const QString &device);
    [[nodiscard]] static QString errLoginFailedGeneric(const QString &code);
    [[nodiscard]] static QString hoursAgo(int hours);
    [[nodiscard]] static QString minutesAgo(int minutes);
    /// The text of the saved account-credentials file.
    [[nodiscard]] static QString passphraseFileBody(const QString &accountNumber,
                                                    const QString &passphrase);
    [[nodiscard]] static QString passphraseFileSaveFailed(const QString &error);
    [[nodiscard]] static QString passphraseFileSaved(const QString &path);
    [[nodiscard]] static QString pliLoginFailed(const QString &code);
    [[nodiscard]] static QString psuErrorGeneric(const QString &code);
    [[nodiscard]] static QString qrLoginCountdown(int seconds);
    /// percent is already formatted ("15", "12.5").
    [[nodiscard]] static QString referralPreviewDiscount(const QString &percent);
    /// Worded by the plural category of days, as deviceCountLabel.
    [[nodiscard]] static QString referralRewardDays(int days);
    [[nodiscard]] static QString rtAppliesOnConnect(const QString &item);
    [[nodiscard]] static QString sessionRevokeBody(const QString &session);
    [[nodiscard]] static QString statsRemaining(const QString &remaining);
    [[nodiscard]] static QString statsUsedInPeriod(const QString &period);
    [[nodiscard]] static QString statsUsedOf(const QString &limit);
    [[nodiscard]] static QString supportSuccessBodyWithNumber(qint64 number);
    [[nodiscard]] static QString updateAvailableTitle(const QString &version);
    [[nodiscard]] static QString wizardStep(int step, int total);

    /// The localized name of a country code in any case; a code without a name comes back
    /// upper-cased as it stands.
    [[nodiscard]] static QString countryDisplayName(const QString &code);
};
