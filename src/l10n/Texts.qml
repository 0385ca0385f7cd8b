pragma Singleton
import QtQuick
import Korvan

// Texts with parameters, for the screens: Texts.wizardStep(step, 5). Each function reads
// Localization.language first, so a binding that calls it runs again when the language changes.
QtObject {
    function accAccountLabel(accountNumber) {
        Localization.language
        return Localization.accAccountLabel(accountNumber)
    }
    function accLinkedMethods(methods) {
        Localization.language
        return Localization.accLinkedMethods(methods)
    }
    function amActionFailed(error) {
        Localization.language
        return Localization.amActionFailed(error)
    }
    function amAuthError(code) {
        Localization.language
        return Localization.amAuthError(code)
    }
    function daysAgo(days) {
        Localization.language
        return Localization.daysAgo(days)
    }
    function deviceCountLabel(count) {
        Localization.language
        return Localization.deviceCountLabel(count)
    }
    function deviceRevokeBody(device) {
        Localization.language
        return Localization.deviceRevokeBody(device)
    }
    function errLoginFailedGeneric(code) {
        Localization.language
        return Localization.errLoginFailedGeneric(code)
    }
    function hoursAgo(hours) {
        Localization.language
        return Localization.hoursAgo(hours)
    }
    function minutesAgo(minutes) {
        Localization.language
        return Localization.minutesAgo(minutes)
    }
    function passphraseFileBody(accountNumber, passphrase) {
        Localization.language
        return Localization.passphraseFileBody(accountNumber, passphrase)
    }
    function passphraseFileSaveFailed(error) {
        Localization.language
        return Localization.passphraseFileSaveFailed(error)
    }
    function passphraseFileSaved(path) {
        Localization.language
        return Localization.passphraseFileSaved(path)
    }
    function pliLoginFailed(code) {
        Localization.language
        return Localization.pliLoginFailed(code)
    }
    function psuErrorGeneric(code) {
        Localization.language
        return Localization.psuErrorGeneric(code)
    }
    function qrLoginCountdown(seconds) {
        Localization.language
        return Localization.qrLoginCountdown(seconds)
    }
    function referralPreviewDiscount(percent) {
        Localization.language
        return Localization.referralPreviewDiscount(percent)
    }
    function referralRewardDays(days) {
        Localization.language
        return Localization.referralRewardDays(days)
    }
    function rtAppliesOnConnect(item) {
        Localization.language
        return Localization.rtAppliesOnConnect(item)
    }
    function sessionRevokeBody(session) {
        Localization.language
        return Localization.sessionRevokeBody(session)
    }
    function statsRemaining(remaining) {
        Localization.language
        return Localization.statsRemaining(remaining)
    }
    function statsUsedInPeriod(period) {
        Localization.language
        return Localization.statsUsedInPeriod(period)
    }
    function statsUsedOf(limit) {
        Localization.language
        return Localization.statsUsedOf(limit)
    }
    function supportSuccessBodyWithNumber(number) {
        Localization.language
        return Localization.supportSuccessBodyWithNumber(number)
    }
    function updateAvailableTitle(version) {
        Localization.language
        return Localization.updateAvailableTitle(version)
    }
    function wizardStep(step, total) {
        Localization.language
        return Localization.wizardStep(step, total)
    }
    function countryDisplayName(code) {
        Localization.language
        return Localization.countryDisplayName(code)
    }
}
