#include "locations.h"

#include "account/accountlog.h"
#include "accountsession.h"
#include "failurecodes.h"
#include "jsontext.h"
#include "platform/failuretext.h"
#include "platform/preferences.h"

#include <QJsonDocument>

namespace {
const QString selectionKey = QStringLiteral("korvan.account.location_selection");
const QString favoritesKey = QStringLiteral("favorite_locations");
} // namespace

Locations::Locations(AccountSession *session, Preferences *preferences, QObject *parent)
    : QObject(parent), m_session(session), m_preferences(preferences)
{}

QVariantList Locations::countriesList() const
{
    QVariantList list;
    if (m_countries)
        for (const LocationCountry &c : *m_countries)
            list.append(c.toVariantMap());
    return list;
}

void Locations::readSelection()
{
    LocationSelection read;
    if (const auto text = m_preferences->text(selectionKey)) {
        try {
            if (const auto o = parseJsonObject(*text))
                read = LocationSelection::fromJson(*o);
        } catch (...) {
            qCDebug(lcAccount).noquote()
                << "stored location choice unreadable:" << failureText(std::current_exception());
            read = LocationSelection();
        }
    }
    const bool changed = !(read == m_selection);
    m_selection = read;
    if (changed)
        Q_EMIT selectionChanged();
    const QStringList favorites = m_preferences->textList(favoritesKey).value_or(QStringList());
    if (favorites != m_favorites) {
        m_favorites = favorites;
        Q_EMIT favoritesChanged();
    }
}

QString Locations::favoriteKey(const QString &code, const QString &serverId)
{
    return serverId.isEmpty() ? code : code + QLatin1Char('/') + serverId;
}

void Locations::setFavorite(const QString &key, bool on)
{
    if (key.isEmpty() || m_favorites.contains(key) == on)
        return;
    if (on)
        m_favorites.append(key);
    else
        m_favorites.removeAll(key);
    m_preferences->setTextList(favoritesKey, m_favorites);
    Q_EMIT favoritesChanged();
}

void Locations::reset()
{
    m_preferences->remove(selectionKey);
    m_preferences->remove(favoritesKey);
    const bool hadFavorites = !m_favorites.isEmpty();
    m_favorites.clear();
    const bool hadSelection = !m_selection.isEmpty();
    m_selection = LocationSelection();
    ++m_selectionGeneration;
    const bool hadCountries = m_countries.has_value();
    m_countries.reset();
    m_fetching.forget();
    ++m_generation;
    if (hadSelection)
        Q_EMIT selectionChanged();
    if (hadCountries)
        Q_EMIT countriesChanged();
    if (hadFavorites)
        Q_EMIT favoritesChanged();
}

QCoro::Task<QList<LocationCountry>> Locations::ensure(bool force)
{
    if (!force && m_countries) {
        const QList<LocationCountry> cached = *m_countries; // copied: co_return would move it
        co_return cached;
    }
    if (!m_session->service())
        co_return QList<LocationCountry>();
    const SharedTask<QList<LocationCountry>> pending =
        m_fetching.join([this] { return fetch(m_generation); });
    QList<LocationCountry> list = co_await pending;
    co_return list;
}

QCoro::Task<QList<LocationCountry>> Locations::fetch(quint64 generation)
{
    QPointer<Locations> self(this);
    std::optional<QList<LocationCountry>> list;
    std::exception_ptr failure;
    try {
        QList<LocationCountry> fetched = co_await m_session->service()->getLocations();
        list = std::move(fetched);
    } catch (...) {
        failure = std::current_exception();
    }
    const bool current = self && generation == m_generation;
    if (current)
        m_fetching.forget();
    if (failure)
        std::rethrow_exception(failure);
    if (current) {
        m_countries = *list;
        Q_EMIT countriesChanged();
    }
    co_return *list;
}

QCoro::QmlTask Locations::ensureAsync(bool force)
{
    return accountQmlCall(ensure(force));
}

void Locations::setSelection(const LocationSelection &selection)
{
    m_selection = selection;
    ++m_selectionGeneration;
    if (selection.isEmpty())
        m_preferences->remove(selectionKey);
    else
        m_preferences->setText(
            selectionKey,
            QString::fromUtf8(QJsonDocument(selection.toJson()).toJson(QJsonDocument::Compact)));
    Q_EMIT selectionChanged();
    Q_EMIT selectionChosen();
}

void Locations::setSelection(const QVariantMap &selection)
{
    setSelection(LocationSelection::fromVariantMap(selection));
}

std::optional<LocationPath> Locations::findPathByHost(const QString &host) const
{
    if (!m_countries)
        return std::nullopt;
    for (const LocationCountry &country : *m_countries)
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers)
                if (server.host == host)
                    return LocationPath{country, city, server};
    return std::nullopt;
}

QVariantMap Locations::lookupPathByHost(const QString &host) const
{
    const auto path = findPathByHost(host);
    return path ? path->toVariantMap() : QVariantMap();
}
