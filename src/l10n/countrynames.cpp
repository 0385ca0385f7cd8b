#include "applocalizations.h"
#include "messages.h"

#include <QByteArray>
#include <QSet>

namespace {

// The named codes are exactly the catalogue's "country" ids, so the two cannot drift apart.
const QSet<QByteArray> &countryIds()
{
    static const QSet<QByteArray> ids = [] {
        QSet<QByteArray> set;
        for (const char *id : Messages::ids()) {
            const QByteArray name(id);
            if (name.size() == 9 && name.startsWith("country"))
                set.insert(name);
        }
        return set;
    }();
    return ids;
}

} // namespace

QString AppLocalizations::countryDisplayName(const QString &code)
{
    const QString upper = code.toUpper();
    const QByteArray id = "country" + upper.toUtf8();
    if (!countryIds().contains(id))
        return upper;
    return qtTrId(id.constData());
}
