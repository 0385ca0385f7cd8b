#pragma once

#include "platform/qmlsingleton.h"
#include "platform/singleflight.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AccountSession;
class Preferences;

/// The locations list (countries, cities, servers) and the user's location choice.
class Locations : public QObject, public QmlSingleton<Locations> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// Countries (code, bestScore, cities: [{name, servers: [{id, host, ...}]}]); empty when
    /// none is cached.
    Q_PROPERTY(QVariantList countries READ countriesList NOTIFY countriesChanged)
    Q_PROPERTY(bool hasCountries READ hasCountries NOTIFY countriesChanged)
    /// Keys "country", "city", "server", "entry_country", "entry_city", "entry_server", each
    /// only when set; empty means automatic.
    Q_PROPERTY(QVariantMap selection READ selectionMap NOTIFY selectionChanged)
    /// Starred locations: a country code, or "{code}/{server id}", as the list gives them.
    Q_PROPERTY(QStringList favorites READ favorites NOTIFY favoritesChanged)

public:
    Locations(AccountSession *session, Preferences *preferences, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QList<LocationCountry>> &countries() const
    {
        return m_countries;
    }
    [[nodiscard]] QVariantList countriesList() const;
    [[nodiscard]] bool hasCountries() const { return m_countries.has_value(); }
    [[nodiscard]] const LocationSelection &selection() const { return m_selection; }
    [[nodiscard]] QVariantMap selectionMap() const { return m_selection.toVariantMap(); }
    /// Bumped with every change of the choice: answers for an older one are dropped.
    [[nodiscard]] quint64 selectionGeneration() const { return m_selectionGeneration; }

    /// The cached list, or a fetch (single flight; `force` skips the cache).
    QCoro::Task<QList<LocationCountry>> ensure(bool force = false);
    /// Value: the countries list (as the `countries` property).
    Q_INVOKABLE QCoro::QmlTask ensureAsync(bool force = false);

    void setSelection(const LocationSelection &selection);
    Q_INVOKABLE void setSelection(const QVariantMap &selection);
    [[nodiscard]] std::optional<LocationPath> findPathByHost(const QString &host) const;
    /// {"country", "city", "server"} maps; empty when the host is not in the cached list.
    Q_INVOKABLE QVariantMap lookupPathByHost(const QString &host) const;

    [[nodiscard]] QStringList favorites() const { return m_favorites; }
    /// Stars or unstars one location; kept while it is not listed.
    Q_INVOKABLE void setFavorite(const QString &key, bool on);
    [[nodiscard]] static QString favoriteKey(const QString &code, const QString &serverId = {});

    /// The stored choice and favourites (the start).
    void readSelection();
    /// Forgets the choice, its stored copy and the list (the session ended).
    void reset();

Q_SIGNALS:
    void countriesChanged();
    void selectionChanged();
    /// The user chose a location (not the start's reading or the wipe).
    void selectionChosen();
    void favoritesChanged();

private:
    QCoro::Task<QList<LocationCountry>> fetch(quint64 generation);

    AccountSession *m_session;
    Preferences *m_preferences;
    LocationSelection m_selection;
    QStringList m_favorites;
    quint64 m_selectionGeneration = 0;
    std::optional<QList<LocationCountry>> m_countries;
    SingleFlight<QList<LocationCountry>> m_fetching;
    quint64 m_generation = 0;
};
