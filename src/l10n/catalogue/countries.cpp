#include "l10n/catalogue/catalogue.h"

// Country names by ISO code.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &countryIds()
{
    static const QList<const char *> ids = {
        //% "UAE"
        QT_TRID_NOOP("countryAE"),
        //% "Armenia"
        QT_TRID_NOOP("countryAM"),
        //% "Argentina"
        QT_TRID_NOOP("countryAR"),
        //% "Austria"
        QT_TRID_NOOP("countryAT"),
        //% "Australia"
        QT_TRID_NOOP("countryAU"),
        //% "Azerbaijan"
        QT_TRID_NOOP("countryAZ"),
        //% "Belgium"
        QT_TRID_NOOP("countryBE"),
        //% "Bulgaria"
        QT_TRID_NOOP("countryBG"),
        //% "Brazil"
        QT_TRID_NOOP("countryBR"),
        //% "Belarus"
        QT_TRID_NOOP("countryBY"),
        //% "Canada"
        QT_TRID_NOOP("countryCA"),
        //% "Switzerland"
        QT_TRID_NOOP("countryCH"),
        //% "Chile"
        QT_TRID_NOOP("countryCL"),
        //% "Colombia"
        QT_TRID_NOOP("countryCO"),
        //% "Czechia"
        QT_TRID_NOOP("countryCZ"),
        //% "Germany"
        QT_TRID_NOOP("countryDE"),
        //% "Denmark"
        QT_TRID_NOOP("countryDK"),
        //% "Estonia"
        QT_TRID_NOOP("countryEE"),
        //% "Egypt"
        QT_TRID_NOOP("countryEG"),
        //% "Spain"
        QT_TRID_NOOP("countryES"),
        //% "Finland"
        QT_TRID_NOOP("countryFI"),
        //% "France"
        QT_TRID_NOOP("countryFR"),
        //% "United Kingdom"
        QT_TRID_NOOP("countryGB"),
        //% "Georgia"
        QT_TRID_NOOP("countryGE"),
        //% "Greece"
        QT_TRID_NOOP("countryGR"),
        //% "Hong Kong"
        QT_TRID_NOOP("countryHK"),
        //% "Croatia"
        QT_TRID_NOOP("countryHR"),
        //% "Hungary"
        QT_TRID_NOOP("countryHU"),
        //% "Indonesia"
        QT_TRID_NOOP("countryID"),
        //% "Ireland"
        QT_TRID_NOOP("countryIE"),
        //% "Israel"
        QT_TRID_NOOP("countryIL"),
        //% "India"
        QT_TRID_NOOP("countryIN"),
        //% "Iran"
        QT_TRID_NOOP("countryIR"),
        //% "Italy"
        QT_TRID_NOOP("countryIT"),
        //% "Japan"
        QT_TRID_NOOP("countryJP"),
        //% "South Korea"
        QT_TRID_NOOP("countryKR"),
        //% "Kazakhstan"
        QT_TRID_NOOP("countryKZ"),
        //% "Lithuania"
        QT_TRID_NOOP("countryLT"),
        //% "Luxembourg"
        QT_TRID_NOOP("countryLU"),
        //% "Latvia"
        QT_TRID_NOOP("countryLV"),
        //% "Moldova"
        QT_TRID_NOOP("countryMD"),
        //% "Mexico"
        QT_TRID_NOOP("countryMX"),
        //% "Malaysia"
        QT_TRID_NOOP("countryMY"),
        //% "Netherlands"
        QT_TRID_NOOP("countryNL"),
        //% "Norway"
        QT_TRID_NOOP("countryNO"),
        //% "New Zealand"
        QT_TRID_NOOP("countryNZ"),
        //% "Philippines"
        QT_TRID_NOOP("countryPH"),
        //% "Poland"
        QT_TRID_NOOP("countryPL"),
        //% "Portugal"
        QT_TRID_NOOP("countryPT"),
        //% "Romania"
        QT_TRID_NOOP("countryRO"),
        //% "Serbia"
        QT_TRID_NOOP("countryRS"),
        //% "Russia"
        QT_TRID_NOOP("countryRU"),
        //% "Saudi Arabia"
        QT_TRID_NOOP("countrySA"),
        //% "Sweden"
        QT_TRID_NOOP("countrySE"),
        //% "Singapore"
        QT_TRID_NOOP("countrySG"),
        //% "Slovenia"
        QT_TRID_NOOP("countrySI"),
        //% "Slovakia"
        QT_TRID_NOOP("countrySK"),
        //% "Thailand"
        QT_TRID_NOOP("countryTH"),
        //% "Turkey"
        QT_TRID_NOOP("countryTR"),
        //% "Taiwan"
        QT_TRID_NOOP("countryTW"),
        //% "Ukraine"
        QT_TRID_NOOP("countryUA"),
        //% "United States"
        QT_TRID_NOOP("countryUS"),
        //% "Vietnam"
        QT_TRID_NOOP("countryVN"),
        //% "South Africa"
        QT_TRID_NOOP("countryZA"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
