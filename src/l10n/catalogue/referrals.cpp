#include "l10n/catalogue/catalogue.h"

// Referrals and usage statistics.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &referralIds()
{
    static const QList<const char *> ids = {
        //% "Anonymous user"
        QT_TRID_NOOP("referralAnon"),
        //% "An invite code is 4–32 characters: A–Z, 0–9, _ or -"
        QT_TRID_NOOP("referralCodeInvalidFormat"),
        //% "Invite code"
        QT_TRID_NOOP("referralCodeLabel"),
        //% "Optional"
        QT_TRID_NOOP("referralCodeOptional"),
        //% "Copied"
        QT_TRID_NOOP("referralCopied"),
        //% "Copy link"
        QT_TRID_NOOP("referralCopyLink"),
        //% "No invitees yet. Share your link to start earning."
        QT_TRID_NOOP("referralEmpty"),
        //% "Have an invite code?"
        QT_TRID_NOOP("referralHaveCode"),
        //% "Friends who sign up via your link get a discount, and you earn subscription days when they stay."
        QT_TRID_NOOP("referralHowItWorks"),
        //% "Invited friends"
        QT_TRID_NOOP("referralInvitedHeader"),
        //% "Failed to load referral data"
        QT_TRID_NOOP("referralLoadError"),
        //% "Your friend gives you %1% off"
        QT_TRID_NOOP("referralPreviewDiscount"),
        //% "Retry"
        QT_TRID_NOOP("referralRetry"),
        //: Chip beside an invited friend: the subscription days you were granted for that friend.
        //% "+%n days"
        QT_TRID_N_NOOP("referralRewardDays"),
        //% "Granted"
        QT_TRID_NOOP("referralStatsGranted"),
        //% "Invited"
        QT_TRID_NOOP("referralStatsInvited"),
        //% "Pending"
        QT_TRID_NOOP("referralStatsPending"),
        //% "Invited friends and rewards"
        QT_TRID_NOOP("referralStatsTileSubtitle"),
        //% "Invite stats"
        QT_TRID_NOOP("referralStatsTitle"),
        //% "My invite stats"
        QT_TRID_NOOP("referralStatsTooltip"),
        //% "Share your link, earn subscription days"
        QT_TRID_NOOP("referralTileSubtitle"),
        //% "Invite a friend"
        QT_TRID_NOOP("referralTitle"),
        //% "By server"
        QT_TRID_NOOP("statsByNodeTitle"),
        //% "No data yet — connect to a server and check back later."
        QT_TRID_NOOP("statsNoData"),
        //% "1d"
        QT_TRID_NOOP("statsPeriod1d"),
        //% "30d"
        QT_TRID_NOOP("statsPeriod30d"),
        //% "7d"
        QT_TRID_NOOP("statsPeriod7d"),
        //% "90d"
        QT_TRID_NOOP("statsPeriod90d"),
        //: Usage card, plan with a limit: a line of its own under the progress bar, nothing before or
        //: after it. %1 is the amount left ("0.5 GB").
        //% "%1 remaining"
        QT_TRID_NOOP("statsRemaining"),
        //% "Daily traffic"
        QT_TRID_NOOP("statsSparklineTitle"),
        //% "Traffic over time and per server"
        QT_TRID_NOOP("statsTileDesc"),
        //% "Usage"
        QT_TRID_NOOP("statsTitle"),
        //% "UNLIMITED"
        QT_TRID_NOOP("statsUnlimited"),
        //% "Plan usage"
        QT_TRID_NOOP("statsUsageTitle"),
        //: Usage card, unlimited plan: small text right after the amount used, which is a separate large
        //: figure before it ("1.2 GB"). %1 is the period, one of statsPeriod1d, statsPeriod7d,
        //: statsPeriod30d, statsPeriod90d ("7d"); English reads "1.2 GB in the last 7d". Nothing follows it.
        //% "in the last %1"
        QT_TRID_NOOP("statsUsedInPeriod"),
        //: Usage card, plan with a limit: small text right after the amount used, which is a separate
        //: large figure before it ("9.5 GB"). %1 is the limit ("10.0 GB"); English reads
        //: "9.5 GB of 10.0 GB". Nothing follows it.
        //% "of %1"
        QT_TRID_NOOP("statsUsedOf"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
