#include "l10n/catalogue/catalogue.h"

// The account tab: sign-in methods, sync, deletion, devices and sessions.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &accountIds()
{
    static const QList<const char *> ids = {
        //% "Account ID"
        QT_TRID_NOOP("accAccountId"),
        //% "Account %1"
        QT_TRID_NOOP("accAccountLabel"),
        //% "Give this number when contacting support"
        QT_TRID_NOOP("accCallSupportNumber"),
        //% "Linked: %1"
        QT_TRID_NOOP("accLinkedMethods"),
        //% "Manage login methods"
        QT_TRID_NOOP("accManageLoginMethods"),
        //% "No linked login methods"
        QT_TRID_NOOP("accNoLoginMethods"),
        //% "Account"
        QT_TRID_NOOP("account"),
        //% "passphrase"
        QT_TRID_NOOP("accPassphrase"),
        //% "Action failed (%1)"
        QT_TRID_NOOP("amActionFailed"),
        //% "Authorization error: %1"
        QT_TRID_NOOP("amAuthError"),
        //% "Recovery by email will stop working. Make sure you still have at least one login method."
        QT_TRID_NOOP("amDetachEmailBody"),
        //% "Delete email and password?"
        QT_TRID_NOOP("amDetachEmailTitle"),
        //% "After deletion, logging in with the passphrase will no longer work. Make sure you still have at least one login method."
        QT_TRID_NOOP("amDetachPassphraseBody"),
        //% "Delete passphrase?"
        QT_TRID_NOOP("amDetachPassphraseTitle"),
        //% "Email deleted"
        QT_TRID_NOOP("amEmailDeleted"),
        //% "Email"
        QT_TRID_NOOP("amEmailLabel"),
        //% "Email linked. Check your inbox to confirm."
        QT_TRID_NOOP("amEmailLinkedCheckInbox"),
        //% "Email + password"
        QT_TRID_NOOP("amEmailPassword"),
        //% "This email is already linked to another account"
        QT_TRID_NOOP("amEmailTaken"),
        //% "Each account can have several login methods. At least one must always be linked."
        QT_TRID_NOOP("amIntro"),
        //% "Enter a valid email"
        QT_TRID_NOOP("amInvalidEmail"),
        //% "I've saved it"
        QT_TRID_NOOP("amIveSaved"),
        //% "This is your only login method — link another one first"
        QT_TRID_NOOP("amLastAuthMethod"),
        //% "Link"
        QT_TRID_NOOP("amLink"),
        //% "Linked"
        QT_TRID_NOOP("amLinked"),
        //% "Link email"
        QT_TRID_NOOP("amLinkEmailTitle"),
        //% "Link via the Google sign-in screen"
        QT_TRID_NOOP("amLinkViaGoogleSignin"),
        //% "Passphrase"
        QT_TRID_NOOP("amPassphrase"),
        //% "Passphrase deleted"
        QT_TRID_NOOP("amPassphraseDeleted"),
        //% "This is the only time you will see it. Write it down somewhere safe."
        QT_TRID_NOOP("amPassphraseDisclosureBody"),
        //% "Password"
        QT_TRID_NOOP("amPasswordLabel"),
        //% "At least 8 characters"
        QT_TRID_NOOP("amPasswordTooShort"),
        //% "Save the passphrase"
        QT_TRID_NOOP("amSavePassphraseTitle"),
        //% "Login methods"
        QT_TRID_NOOP("amTitle"),
        //% "Delete account"
        QT_TRID_NOOP("deleteAccount"),
        //% "Your sign-in details, devices and tunnel access are destroyed and cannot be restored. Any remaining subscription time is lost. Payment records are kept only where the law requires it."
        QT_TRID_NOOP("deleteAccountConfirmBody"),
        //% "Delete this account?"
        QT_TRID_NOOP("deleteAccountConfirmTitle"),
        //% "Permanently, with no way back"
        QT_TRID_NOOP("deleteAccountDesc"),
        //% "Could not delete the account. Nothing was changed — try again."
        QT_TRID_NOOP("deleteAccountFailed"),
        //% "Sign out"
        QT_TRID_NOOP("signOut"),
        //% "You'll need to sign in again to use the tunnel."
        QT_TRID_NOOP("signOutConfirmBody"),
        //% "Sign out?"
        QT_TRID_NOOP("signOutConfirmTitle"),
        //% "Synced just now"
        QT_TRID_NOOP("syncedJustNow"),
        //% "Sync failed"
        QT_TRID_NOOP("syncFailed"),
        //% "Syncing…"
        QT_TRID_NOOP("syncing"),
        //% "Sync now"
        QT_TRID_NOOP("syncNow"),
        //% "%n devices"
        QT_TRID_N_NOOP("deviceCountLabel"),
        //% "No devices yet — start the tunnel to register this one here."
        QT_TRID_NOOP("deviceNone"),
        //% "The record for %1 will be removed; the next connection will re-register it."
        QT_TRID_NOOP("deviceRevokeBody"),
        //% "Remove"
        QT_TRID_NOOP("deviceRevokeConfirm"),
        //% "Couldn't remove device"
        QT_TRID_NOOP("deviceRevokeFailed"),
        //% "Device removed"
        QT_TRID_NOOP("deviceRevokeSuccess"),
        //% "Remove this device?"
        QT_TRID_NOOP("deviceRevokeTitle"),
        //% "Unnamed device"
        QT_TRID_NOOP("deviceUnknown"),
        //% "My devices"
        QT_TRID_NOOP("myDevices"),
        //% "Devices that have connected through the tunnel"
        QT_TRID_NOOP("myDevicesDesc"),
        //% "Active sessions"
        QT_TRID_NOOP("mySessions"),
        //% "See and end sign-ins to your account"
        QT_TRID_NOOP("mySessionsDesc"),
        //% "Add session by scanning QR"
        QT_TRID_NOOP("sessionAddByQr"),
        //% "No active sessions yet — sign in on another device to see it here."
        QT_TRID_NOOP("sessionNone"),
        //% "%1 will be ended the next time it tries to refresh."
        QT_TRID_NOOP("sessionRevokeBody"),
        //% "End"
        QT_TRID_NOOP("sessionRevokeConfirm"),
        //% "Couldn't end session"
        QT_TRID_NOOP("sessionRevokeFailed"),
        //% "Session ended"
        QT_TRID_NOOP("sessionRevokeSuccess"),
        //% "End this session?"
        QT_TRID_NOOP("sessionRevokeTitle"),
        //% "Unknown session"
        QT_TRID_NOOP("sessionUnknown"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
