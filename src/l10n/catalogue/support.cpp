#include "l10n/catalogue/catalogue.h"

// Support tickets and updates.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &supportIds()
{
    static const QList<const char *> ids = {
        //% "My tickets"
        QT_TRID_NOOP("myTickets"),
        //% "View your support requests and replies"
        QT_TRID_NOOP("myTicketsDesc"),
        //% "Support"
        QT_TRID_NOOP("support"),
        //% "Submit anonymously"
        QT_TRID_NOOP("supportAnonymous"),
        //% "Your account ID is not attached to this ticket. Note: support won't be able to reply to an anonymous ticket"
        QT_TRID_NOOP("supportAnonymousDesc"),
        //% "Attach recent logs"
        QT_TRID_NOOP("supportAttachLogs"),
        //% "Last ~500 lines from korvan.log are appended to the ticket. These are app diagnostics only — not your browsing or network traffic — and are safe to share"
        QT_TRID_NOOP("supportAttachLogsDescDesktop"),
        //% "Get help, send logs to the support team"
        QT_TRID_NOOP("supportDesc"),
        //% "What were you doing? What did you expect to happen?"
        QT_TRID_NOOP("supportDescriptionHint"),
        //% "Description"
        QT_TRID_NOOP("supportDescriptionLabel"),
        //% "Please describe the issue in at least a few words"
        QT_TRID_NOOP("supportDescriptionTooShort"),
        //% "Couldn't submit the ticket. Please try again later."
        QT_TRID_NOOP("supportFailure"),
        //% "Describe what went wrong. The team replies on the email tied to your account."
        QT_TRID_NOOP("supportFormDesc"),
        //% "Contact support"
        QT_TRID_NOOP("supportFormTitle"),
        //% "Submit"
        QT_TRID_NOOP("supportSubmit"),
        //% "Submitting…"
        QT_TRID_NOOP("supportSubmitting"),
        //% "Your ticket has been created. Replies arrive in your account email."
        QT_TRID_NOOP("supportSuccessBody"),
        //% "Ticket #%1 created. Replies arrive in your account email."
        QT_TRID_NOOP("supportSuccessBodyWithNumber"),
        //% "Ticket received"
        QT_TRID_NOOP("supportSuccessTitle"),
        //% "Billing / subscription"
        QT_TRID_NOOP("supportTypeBilling"),
        //% "Connection issue"
        QT_TRID_NOOP("supportTypeConnection"),
        //% "Problem type"
        QT_TRID_NOOP("supportTypeLabel"),
        //% "Something else"
        QT_TRID_NOOP("supportTypeOther"),
        //% "System"
        QT_TRID_NOOP("ticketAuthorSystem"),
        //% "You"
        QT_TRID_NOOP("ticketAuthorYou"),
        //% "This ticket is closed. Open a new one to continue."
        QT_TRID_NOOP("ticketClosedNotice"),
        //% "Write a reply…"
        QT_TRID_NOOP("ticketReplyHint"),
        //% "You haven't opened any tickets yet"
        QT_TRID_NOOP("ticketsEmpty"),
        //% "Send"
        QT_TRID_NOOP("ticketSend"),
        //% "Couldn't send your reply. Please try again."
        QT_TRID_NOOP("ticketSendFailed"),
        //% "Sending…"
        QT_TRID_NOOP("ticketSending"),
        //% "Couldn't load your tickets. Select Retry to try again."
        QT_TRID_NOOP("ticketsListError"),
        //% "Closed"
        QT_TRID_NOOP("ticketStatusClosed"),
        //% "Open"
        QT_TRID_NOOP("ticketStatusOpen"),
        //% "In progress"
        QT_TRID_NOOP("ticketStatusPending"),
        //% "Resolved"
        QT_TRID_NOOP("ticketStatusResolved"),
        //% "Version %1 available"
        QT_TRID_NOOP("updateAvailableTitle"),
        //% "Click to download the update"
        QT_TRID_NOOP("updateBannerSubtitle"),
        //% "Couldn't check for updates"
        QT_TRID_NOOP("updateCheckFailed"),
        //% "Check for updates"
        QT_TRID_NOOP("updateCheckTitle"),
        //% "Later"
        QT_TRID_NOOP("updateLater"),
        //% "You're on the latest version"
        QT_TRID_NOOP("updateUpToDate"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
