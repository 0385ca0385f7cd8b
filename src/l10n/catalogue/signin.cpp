#include "l10n/catalogue/catalogue.h"

// Sign-in and sign-up: email, passphrase accounts and QR sign-in.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &signInIds()
{
    static const QList<const char *> ids = {
        //% "This email is already registered"
        QT_TRID_NOOP("emailAlreadyRegistered"),
        //% "This device already has an account. Sign in to it instead."
        QT_TRID_NOOP("errDeviceLimit"),
        //% "This code has expired or was already used. Ask the bot for a new one."
        QT_TRID_NOOP("errHandoffExpired"),
        //% "Wrong email or password."
        QT_TRID_NOOP("errInvalidCredentials"),
        //% "Login failed: %1"
        QT_TRID_NOOP("errLoginFailedGeneric"),
        //% "Can't reach the server. Check your connection."
        QT_TRID_NOOP("errNetworkError"),
        //% "Server error. Please try again in a moment."
        QT_TRID_NOOP("errServerError"),
        //% "Server not reachable — check your connection."
        QT_TRID_NOOP("errServerUnreachable"),
        //% "Session expired. Sign in again."
        QT_TRID_NOOP("errSessionExpired"),
        //% "Something went wrong. Please try again."
        QT_TRID_NOOP("errUnexpectedError"),
        //% "Hide password"
        QT_TRID_NOOP("hidePassword"),
        //% "Sign in anyway"
        QT_TRID_NOOP("keyringSignInAnyway"),
        //% "Waiting for the system keyring…"
        QT_TRID_NOOP("keyringWaiting"),
        //% "Enter a valid email address"
        QT_TRID_NOOP("lgEmailInvalid"),
        //% "Required"
        QT_TRID_NOOP("lgFieldRequired"),
        //% "Couldn't sign in with Google"
        QT_TRID_NOOP("lgGoogleSignInFailed"),
        //% "Other ways"
        QT_TRID_NOOP("lgOtherWays"),
        //% "Passphrase"
        QT_TRID_NOOP("lgPassphrase"),
        //% "Scan QR"
        QT_TRID_NOOP("lgScanQr"),
        //% "Password must be at least 8 characters"
        QT_TRID_NOOP("passwordTooWeak"),
        //% "Show password"
        QT_TRID_NOOP("showPassword"),
        //% "Sign in"
        QT_TRID_NOOP("signIn"),
        //% "or"
        QT_TRID_NOOP("signUpDividerOr"),
        //% "Create account"
        QT_TRID_NOOP("signUpEmailButton"),
        //% "Sign in"
        QT_TRID_NOOP("tabSignIn"),
        //% "Sign up"
        QT_TRID_NOOP("tabSignUp"),
        //% "Account number and passphrase copied"
        QT_TRID_NOOP("passphraseBothCopied"),
        //% "Copy both"
        QT_TRID_NOOP("passphraseCopyBoth"),
        //% "Save as file"
        QT_TRID_NOOP("passphraseDownload"),
        //% "Korvan — anonymous account\n\nAccount number: %1\nPassphrase: %2\n\nKeep this file safe. There is no recovery if you lose either value. Sign in via 'Sign in by passphrase' on the login screen."
        QT_TRID_NOOP("passphraseFileBody"),
        //% "Saved to %1"
        QT_TRID_NOOP("passphraseFileSaved"),
        //% "Could not save file: %1"
        QT_TRID_NOOP("passphraseFileSaveFailed"),
        //% "Enter your account number and passphrase."
        QT_TRID_NOOP("pliIntro"),
        //% "Invalid number or passphrase"
        QT_TRID_NOOP("pliInvalidCredentials"),
        //% "Sign-in failed (%1)"
        QT_TRID_NOOP("pliLoginFailed"),
        //% "Sign in with passphrase"
        QT_TRID_NOOP("pliTitle"),
        //% "Account number"
        QT_TRID_NOOP("psuAccountNumber"),
        //% "Anonymous account"
        QT_TRID_NOOP("psuAppBarTitle"),
        //% "Continue"
        QT_TRID_NOOP("psuContinue"),
        //% "This device already has an account — sign in to it."
        QT_TRID_NOOP("psuErrorDeviceLimit"),
        //% "Failed to create account (%1)"
        QT_TRID_NOOP("psuErrorGeneric"),
        //% "No connection to the server"
        QT_TRID_NOOP("psuErrorNetwork"),
        //% "Server error, please try again later"
        QT_TRID_NOOP("psuErrorServer"),
        //% "Server is not configured"
        QT_TRID_NOOP("psuErrorServerUrlMissing"),
        //% "Generate"
        QT_TRID_NOOP("psuGenerate"),
        //% "We'll generate your account number and a 5-word passphrase. No email, no phone, no link to your identity."
        QT_TRID_NOOP("psuIntroBody"),
        //% "Create an anonymous account"
        QT_TRID_NOOP("psuIntroTitle"),
        //% "If you lose the passphrase, you lose access. There is no recovery. You can attach an email later as a backup channel."
        QT_TRID_NOOP("psuIntroWarning"),
        //% "Passphrase"
        QT_TRID_NOOP("psuPassphrase"),
        //% "I have saved the account number and passphrase in a safe place"
        QT_TRID_NOOP("psuSavedCheckbox"),
        //% "SAVE THIS INFORMATION"
        QT_TRID_NOOP("psuSaveHeadline"),
        //% "This is the only time you will see them."
        QT_TRID_NOOP("psuSaveSubtitle"),
        //% "A device wants to sign in to your account. Approve only if you started this — anyone else's QR could grant them access."
        QT_TRID_NOOP("qrApproveLoginBody"),
        //% "Approve"
        QT_TRID_NOOP("qrApproveLoginConfirm"),
        //% "Approve sign-in?"
        QT_TRID_NOOP("qrApproveLoginTitle"),
        //% "Sign in on this device first to approve a QR sign-in"
        QT_TRID_NOOP("qrApproveNeedLogin"),
        //% "If you didn't ask another device to sign in just now, cancel."
        QT_TRID_NOOP("qrApproveNonceHint"),
        //% "Sign-in approved"
        QT_TRID_NOOP("qrApproveSuccess"),
        //% "Expires in %1s"
        QT_TRID_NOOP("qrLoginCountdown"),
        //% "Check your internet connection and try again."
        QT_TRID_NOOP("qrLoginErrorBody"),
        //% "Couldn't start QR sign-in"
        QT_TRID_NOOP("qrLoginErrorTitle"),
        //% "The code timed out. Generate a fresh one and scan it from your other device."
        QT_TRID_NOOP("qrLoginExpiredBody"),
        //% "QR code expired"
        QT_TRID_NOOP("qrLoginExpiredTitle"),
        //% "On a phone where you're already signed in, scan this code to sign this device in."
        QT_TRID_NOOP("qrLoginExplain"),
        //% "New QR code"
        QT_TRID_NOOP("qrLoginRefresh"),
        //% "This QR code was issued to a different device. Generate a new one here and try again."
        QT_TRID_NOOP("qrLoginRejectedBody"),
        //% "Sign-in rejected"
        QT_TRID_NOOP("qrLoginRejectedTitle"),
        //% "Sign in via QR"
        QT_TRID_NOOP("qrLoginTitle"),
        //% "Back to sign-in"
        QT_TRID_NOOP("qrLoginUnsupportedBack"),
        //% "This server doesn't have QR sign-in enabled. Use email and password instead."
        QT_TRID_NOOP("qrLoginUnsupportedBody"),
        //% "QR sign-in not available"
        QT_TRID_NOOP("qrLoginUnsupportedTitle"),
        //% "Waiting for approval…"
        QT_TRID_NOOP("qrLoginWaitingHint"),
        //% "Point camera at a Korvan QR code"
        QT_TRID_NOOP("scanQrHint"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
