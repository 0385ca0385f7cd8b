#include "l10n/catalogue/catalogue.h"

// The application lock and connecting with biometrics.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &lockIds()
{
    static const QList<const char *> ids = {
        //% "Require fingerprint or face before starting the tunnel."
        QT_TRID_NOOP("biometricConnectDesc"),
        //% "Biometric on connect"
        QT_TRID_NOOP("biometricConnectTitle"),
        //% "Continue anyway"
        QT_TRID_NOOP("localAuthContinue"),
        //% "Anyone with this device could approve sign-ins. Set up a PIN in Settings → Security to require a PIN or Windows Hello before approving."
        QT_TRID_NOOP("localAuthNoLockBody"),
        //% "App lock isn't enabled"
        QT_TRID_NOOP("localAuthNoLockTitle"),
        //% "App lock"
        QT_TRID_NOOP("lockAppLock"),
        //% "Require a PIN to open the app"
        QT_TRID_NOOP("lockAppLockDesc"),
        //% "On"
        QT_TRID_NOOP("lockAppLockOn"),
        //% "Biometric unlock"
        QT_TRID_NOOP("lockBiometric"),
        //% "Use Windows Hello instead of typing the PIN"
        QT_TRID_NOOP("lockBiometricDesc"),
        //% "Not available on this device"
        QT_TRID_NOOP("lockBiometricUnavailable"),
        //% "Change PIN"
        QT_TRID_NOOP("lockChangePin"),
        //% "Set a new 4–6 digit PIN"
        QT_TRID_NOOP("lockChangePinDesc"),
        //% "Anyone with access to your device will be able to open the app."
        QT_TRID_NOOP("lockDisableBody"),
        //% "Disable"
        QT_TRID_NOOP("lockDisableConfirm"),
        //% "Disable app lock?"
        QT_TRID_NOOP("lockDisableTitle"),
        //% "Enter PIN"
        QT_TRID_NOOP("lockEnterPin"),
        //% "Forgot PIN?"
        QT_TRID_NOOP("lockForgotPin"),
        //% "This will sign you out and remove the PIN. You'll have to log back in to use the tunnel."
        QT_TRID_NOOP("lockForgotPinBody"),
        //% "Sign out and reset"
        QT_TRID_NOOP("lockForgotPinConfirm"),
        //% "Reset app lock?"
        QT_TRID_NOOP("lockForgotPinTitle"),
        //% "If you forget the PIN you'll need to sign out and back in — there's no remote recovery."
        QT_TRID_NOOP("lockNoRecoveryWarning"),
        //% "Lock now"
        QT_TRID_NOOP("lockNow"),
        //% "Require PIN to reopen"
        QT_TRID_NOOP("lockNowDesc"),
        //% "PIN updated"
        QT_TRID_NOOP("lockPinChanged"),
        //% "Type your PIN again to confirm."
        QT_TRID_NOOP("lockPinConfirmHint"),
        //% "PINs don't match. Try again."
        QT_TRID_NOOP("lockPinConfirmMismatch"),
        //% "Confirm PIN"
        QT_TRID_NOOP("lockPinConfirmTitle"),
        //% "PIN must be 4–6 digits."
        QT_TRID_NOOP("lockPinFormatError"),
        //% "Couldn't save the PIN. Try again."
        QT_TRID_NOOP("lockPinSaveFailed"),
        //% "4 to 6 digits."
        QT_TRID_NOOP("lockPinSetHint"),
        //% "App lock enabled"
        QT_TRID_NOOP("lockPinSetSuccess"),
        //% "Set a PIN"
        QT_TRID_NOOP("lockPinSetTitle"),
        //% "Lock when"
        QT_TRID_NOOP("lockPolicy"),
        //% "After 15 minutes"
        QT_TRID_NOOP("lockPolicy15m"),
        //% "After 1 minute"
        QT_TRID_NOOP("lockPolicy1m"),
        //% "After 5 minutes"
        QT_TRID_NOOP("lockPolicy5m"),
        //% "When minimized or in the background"
        QT_TRID_NOOP("lockPolicyImmediate"),
        //% "Only on app launch"
        QT_TRID_NOOP("lockPolicyStartup"),
        //% "Couldn't remove the PIN. App lock is still on."
        QT_TRID_NOOP("lockResetFailed"),
        //% "Secure storage can't be read, so the PIN can't be checked. Try again in a moment."
        QT_TRID_NOOP("lockStorageUnavailable"),
        //% "Too many attempts. Try again in %1."
        QT_TRID_NOOP("lockTooManyAttempts"),
        //% "Unlock Korvan"
        QT_TRID_NOOP("lockUnlockReason"),
        //% "Wrong PIN"
        QT_TRID_NOOP("lockWrongPin"),
        //% "Security"
        QT_TRID_NOOP("security"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
