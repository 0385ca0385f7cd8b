#pragma once

#include "account/records.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class LocationPinger;

/// The locations view's list: one flat run of section, country and server rows, sorted by best
/// score (equal scores keep the list's order), filtered by the search text and starred. Expanding
/// a country inserts its rows; a measurement updates only its server's and country's rows.
class LocationsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the locations view")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    /// Nothing matches the search text (the list itself is not empty).
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY countChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    // A starred server stands on its own row (FavoriteServer), not under its country.
    enum Kind { FavoritesSection, Country, Server, FavoriteServer };
    Q_ENUM(Kind)
    /// Colour classes of the score dot and the ping chip.
    enum Level { Muted, Good, Fair, Poor };
    Q_ENUM(Level)
    enum Role {
        KindRole = Qt::UserRole + 1,
        CodeRole,
        NameRole,
        ServerIdRole,
        TitleRole,
        SubtitleRole,
        CityRole,
        LabelRole,
        ScoreLevelRole,
        HasPingRole,
        PingRole,
        PingLevelRole,
        ChosenRole,
        HighlightedRole,
        ExpandableRole,
        ExpandedRole,
        FavoriteRole,
        FavoriteKeyRole,
        SelectionRole,
    };

    /// The localized name of a country code.
    using CountryName = std::function<QString(const QString &code)>;

    explicit LocationsModel(CountryName name, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setCountries(const QList<LocationCountry> &countries);
    void setSelection(const LocationSelection &selection);
    void setManualChoice(bool allowed);
    void setFavorites(const QStringList &favorites);
    void setPinger(LocationPinger *pinger);
    /// Names follow a language change.
    void refreshNames();

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool noMatches() const;
    /// Ping results wait for the next frame to reach the rows.
    [[nodiscard]] bool resultsPending() const { return m_frame.isActive(); }
    Q_INVOKABLE void toggleExpanded(const QString &code);
    Q_INVOKABLE void setExpanded(const QString &code, bool expanded);

    [[nodiscard]] static Level scoreLevel(qint64 score);
    [[nodiscard]] static Level pingLevel(int ms);
    /// The smallest measurement of a country's servers; none when no server has one.
    [[nodiscard]] std::optional<int> bestPing(const LocationCountry &country) const;

Q_SIGNALS:
    void queryChanged();
    void countChanged();

private:
    struct Row {
        Kind kind = Country;
        int country = -1; // index into m_countries
        int city = -1;
        int server = -1;
        bool favorite = false; // a row of the favourites section
    };
    [[nodiscard]] QList<Row> build() const;
    /// Moves to `rows` by inserting and removing blocks where it can, else by a reset.
    void applyRows(const QList<Row> &rows);
    [[nodiscard]] static bool sameRow(const Row &a, const Row &b);
    /// The rows a country shows under its card, in this state.
    [[nodiscard]] QList<Row> serverRows(int country, bool favoriteSection) const;
    [[nodiscard]] bool expandable(const LocationCountry &country) const;
    [[nodiscard]] bool matchesCountry(const LocationCountry &country) const;
    [[nodiscard]] bool matchesServer(const LocationCity &city, const LocationServer &server) const;
    [[nodiscard]] bool countryShown(int country) const;
    void rebuild();
    void onResult(const QString &serverId);
    void flushResults();

    CountryName m_name;
    QList<LocationCountry> m_countries;
    QList<int> m_order; // countries by best score, stable
    QHash<QString, int> m_countryOfServer;
    QStringList m_names;
    LocationSelection m_selection;
    bool m_manual = false;
    QStringList m_favorites;
    QSet<QString> m_expanded;
    QString m_query;
    QString m_folded;
    QList<Row> m_rows;
    QPointer<LocationPinger> m_pinger;
    QSet<QString> m_dirtyServers;
    QTimer m_frame;
};
