#include "l10n/catalogue/catalogue.h"

// Words several screens share, then later additions, in the translation files' order.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &commonIds()
{
    static const QList<const char *> ids = {
        //% "Cancel"
        QT_TRID_NOOP("cancel"),
        //% "Close"
        QT_TRID_NOOP("close"),
        //% "%1d ago"
        QT_TRID_NOOP("daysAgo"),
        //% "Delete"
        QT_TRID_NOOP("delete"),
        //% "Error"
        QT_TRID_NOOP("error"),
        //% "%1h ago"
        QT_TRID_NOOP("hoursAgo"),
        //% "just now"
        QT_TRID_NOOP("justNow"),
        //% "%1m ago"
        QT_TRID_NOOP("minutesAgo"),
        //% "Retry"
        QT_TRID_NOOP("retry"),
        //% "Save"
        QT_TRID_NOOP("save"),
        //% "Copied"
        QT_TRID_NOOP("copied"),
        //% "Copy"
        QT_TRID_NOOP("copy"),
        //% "Delete"
        QT_TRID_NOOP("deleteAccountConfirm"),
        //% "Pending"
        QT_TRID_NOOP("referralRewardPending"),
        //% "Auto"
        QT_TRID_NOOP("rtAuto"),
        //: Unit after a latency, following the number and a space ("42 ms"): the Ping value of the
        //: connect screen's server card and the ping chip of a server in the locations list. Nothing
        //: follows it.
        //% "ms"
        QT_TRID_NOOP("rtMs"),
        //% "Settings"
        QT_TRID_NOOP("settings"),
        //% "Test failed"
        QT_TRID_NOOP("speedTestPhaseError"),
        //% "Support"
        QT_TRID_NOOP("ticketAuthorSupport"),
        //% "Done"
        QT_TRID_NOOP("wizardFinish"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
