#include "messages.h"

#include "l10n/catalogue/catalogue.h"

// Screens and code refer to an id only by name (qsTrId / qtTrId, or the AppLocalizations
// facade); the definitions with their English texts are in catalogue/, one file per group.
namespace Messages {

const QList<const char *> &ids()
{
    using namespace Catalogue;
    static const QList<const char *> list = [] {
        QList<const char *> all;
        for (const QList<const char *> *group :
             {&shellIds(), &countryIds(), &settingsIds(), &signInIds(), &accountIds(), &lockIds(),
              &speedTestIds(), &supportIds(), &referralIds(), &commonIds()})
            all += *group;
        return all;
    }();
    return list;
}

} // namespace Messages
