#include "locationsmodel.h"

#include "locations/locationpinger.h"

#include <algorithm>

namespace {

constexpr int kFrameMs = 16;

QString hostWithoutPort(const QString &host)
{
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

} // namespace

LocationsModel::LocationsModel(CountryName name, QObject *parent)
    : QAbstractListModel(parent), m_name(std::move(name))
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &LocationsModel::flushResults);
}

LocationsModel::Level LocationsModel::scoreLevel(qint64 score)
{
    if (score >= 70)
        return Good;
    return score >= 50 ? Fair : Poor;
}

LocationsModel::Level LocationsModel::pingLevel(int ms)
{
    if (ms < 0)
        return Muted;
    if (ms < 80)
        return Good;
    return ms < 160 ? Fair : Poor;
}

std::optional<int> LocationsModel::bestPing(const LocationCountry &country) const
{
    if (!m_pinger)
        return std::nullopt;
    std::optional<int> best;
    for (const LocationCity &city : country.cities)
        for (const LocationServer &server : city.servers)
            if (const auto ms = m_pinger->result(server.id); ms && *ms >= 0)
                best = best ? std::min(*best, *ms) : *ms;
    return best;
}

void LocationsModel::setCountries(const QList<LocationCountry> &countries)
{
    m_countries = countries;
    m_order.clear();
    m_countryOfServer.clear();
    for (int i = 0; i < m_countries.size(); ++i) {
        m_order.append(i);
        for (const LocationCity &city : m_countries.at(i).cities)
            for (const LocationServer &server : city.servers)
                m_countryOfServer.insert(server.id, i);
    }
    // Stable: equal scores keep the list's order, so nothing moves as results arrive.
    std::stable_sort(m_order.begin(), m_order.end(), [this](int a, int b) {
        return m_countries.at(a).bestScore > m_countries.at(b).bestScore;
    });
    m_names.clear();
    for (const LocationCountry &country : m_countries)
        m_names.append(m_name ? m_name(country.code) : country.code.toUpper());
    rebuild();
}

void LocationsModel::refreshNames()
{
    for (int i = 0; i < m_countries.size(); ++i)
        m_names[i] = m_name ? m_name(m_countries.at(i).code) : m_countries.at(i).code.toUpper();
    if (m_folded.isEmpty()) {
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NameRole, TitleRole});
    } else {
        rebuild(); // what matches may change with the names
    }
}

void LocationsModel::setSelection(const LocationSelection &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {ChosenRole, HighlightedRole});
}

void LocationsModel::setManualChoice(bool allowed)
{
    if (allowed == m_manual)
        return;
    m_manual = allowed;
    rebuild();
}

void LocationsModel::setFavorites(const QStringList &favorites)
{
    if (favorites == m_favorites)
        return;
    m_favorites = favorites;
    applyRows(build());
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {FavoriteRole});
}

void LocationsModel::setPinger(LocationPinger *pinger)
{
    if (m_pinger)
        disconnect(m_pinger, nullptr, this, nullptr);
    m_pinger = pinger;
    if (pinger)
        connect(pinger, &LocationPinger::resultChanged, this, &LocationsModel::onResult);
}

void LocationsModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    m_folded = query.trimmed().toCaseFolded();
    rebuild();
    Q_EMIT queryChanged();
}

bool LocationsModel::noMatches() const
{
    return !m_folded.isEmpty() && !m_countries.isEmpty() && m_rows.isEmpty();
}

void LocationsModel::toggleExpanded(const QString &code)
{
    setExpanded(code, !m_expanded.contains(code));
}

void LocationsModel::setExpanded(const QString &code, bool expanded)
{
    if (m_expanded.contains(code) == expanded)
        return;
    if (expanded)
        m_expanded.insert(code);
    else
        m_expanded.remove(code);
    applyRows(build());
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).kind == Country && m_countries.at(m_rows.at(i).country).code == code)
            Q_EMIT dataChanged(index(i), index(i), {ExpandedRole});
}

bool LocationsModel::expandable(const LocationCountry &country) const
{
    if (!m_manual)
        return false;
    qsizetype servers = 0;
    for (const LocationCity &city : country.cities)
        servers += city.servers.size();
    return servers > 1;
}

bool LocationsModel::matchesCountry(const LocationCountry &country) const
{
    if (m_folded.isEmpty())
        return true;
    const int i = int(&country - m_countries.constData());
    return m_names.value(i).toCaseFolded().contains(m_folded) ||
           country.code.toCaseFolded().contains(m_folded);
}

bool LocationsModel::matchesServer(const LocationCity &city, const LocationServer &server) const
{
    return city.name.toCaseFolded().contains(m_folded) ||
           server.hostname.toCaseFolded().contains(m_folded) ||
           server.host.toCaseFolded().contains(m_folded);
}

bool LocationsModel::countryShown(int country) const
{
    const LocationCountry &c = m_countries.at(country);
    if (matchesCountry(c))
        return true;
    for (const LocationCity &city : c.cities)
        for (const LocationServer &server : city.servers)
            if (matchesServer(city, server))
                return true;
    return false;
}

QList<LocationsModel::Row> LocationsModel::serverRows(int country, bool favoriteSection) const
{
    QList<Row> rows;
    if (!m_manual)
        return rows;
    const LocationCountry &c = m_countries.at(country);
    const bool whole = matchesCountry(c);
    // A country found only through its cities or servers shows those rows, open or not.
    if (whole && !(m_expanded.contains(c.code) && expandable(c)))
        return rows;
    for (int ci = 0; ci < c.cities.size(); ++ci)
        for (int si = 0; si < c.cities.at(ci).servers.size(); ++si)
            if (whole || matchesServer(c.cities.at(ci), c.cities.at(ci).servers.at(si)))
                rows.append({Server, country, ci, si, favoriteSection});
    return rows;
}

QList<LocationsModel::Row> LocationsModel::build() const
{
    // Starred servers first, each on its own row; then starred countries with their open
    // servers. A starred country is listed there only, not again among the others.
    QList<Row> servers;
    QList<Row> countries;
    QSet<int> starredCountries;
    for (const QString &key : m_favorites) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString code = slash < 0 ? key : key.left(slash);
        const QString serverId = slash < 0 ? QString() : key.mid(slash + 1);
        for (int i = 0; i < m_countries.size(); ++i) {
            const LocationCountry &c = m_countries.at(i);
            if (c.code != code)
                continue;
            if (serverId.isEmpty()) {
                if (countryShown(i) && !starredCountries.contains(i)) {
                    starredCountries.insert(i);
                    countries.append({Country, i, -1, -1, true});
                    countries += serverRows(i, true);
                }
                continue;
            }
            if (!m_manual)
                continue;
            for (int ci = 0; ci < c.cities.size(); ++ci)
                for (int si = 0; si < c.cities.at(ci).servers.size(); ++si)
                    if (c.cities.at(ci).servers.at(si).id == serverId &&
                        (matchesCountry(c) ||
                         matchesServer(c.cities.at(ci), c.cities.at(ci).servers.at(si))))
                        servers.append({FavoriteServer, i, ci, si, true});
        }
    }
    QList<Row> rows;
    if (!servers.isEmpty() || !countries.isEmpty()) {
        rows.append({FavoritesSection, -1, -1, -1, true});
        rows += servers;
        rows += countries;
    }
    for (int i : m_order) {
        if (starredCountries.contains(i) || !countryShown(i))
            continue;
        rows.append({Country, i, -1, -1, false});
        rows += serverRows(i, false);
    }
    return rows;
}

bool LocationsModel::sameRow(const Row &a, const Row &b)
{
    return a.kind == b.kind && a.country == b.country && a.city == b.city && a.server == b.server &&
           a.favorite == b.favorite;
}

void LocationsModel::applyRows(const QList<Row> &rows)
{
    const int before = int(m_rows.size());
    // Row by row: a block only in `rows` is inserted, a block only in the old list removed.
    int i = 0;
    int j = 0;
    while (i < m_rows.size() || j < rows.size()) {
        if (i < m_rows.size() && j < rows.size() && sameRow(m_rows.at(i), rows.at(j))) {
            ++i;
            ++j;
            continue;
        }
        int k = j;
        while (k < rows.size() && (i >= m_rows.size() || !sameRow(rows.at(k), m_rows.at(i))))
            ++k;
        if (k > j && (k < rows.size() || i >= m_rows.size())) {
            beginInsertRows({}, i, i + (k - j) - 1);
            for (int n = j; n < k; ++n)
                m_rows.insert(i + (n - j), rows.at(n));
            endInsertRows();
            i += k - j;
            j = k;
            continue;
        }
        int r = i;
        while (r < m_rows.size() && (j >= rows.size() || !sameRow(m_rows.at(r), rows.at(j))))
            ++r;
        if (r > i && (r < m_rows.size() || j >= rows.size())) {
            beginRemoveRows({}, i, r - 1);
            m_rows.remove(i, r - i);
            endRemoveRows();
            continue;
        }
        beginResetModel();
        m_rows = rows;
        endResetModel();
        break;
    }
    if (before != m_rows.size())
        Q_EMIT countChanged();
}

void LocationsModel::rebuild()
{
    const int before = int(m_rows.size());
    beginResetModel();
    m_rows = build();
    endResetModel();
    if (before != m_rows.size() || !m_folded.isEmpty())
        Q_EMIT countChanged();
}

void LocationsModel::onResult(const QString &serverId)
{
    m_dirtyServers.insert(serverId);
    if (!m_frame.isActive())
        m_frame.start();
}

void LocationsModel::flushResults()
{
    QSet<int> countries;
    for (const QString &id : std::as_const(m_dirtyServers))
        if (const auto it = m_countryOfServer.constFind(id); it != m_countryOfServer.constEnd())
            countries.insert(*it);
    const QList<int> roles{HasPingRole, PingRole, PingLevelRole};
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        const bool touched =
            (row.kind == Country && countries.contains(row.country)) ||
            ((row.kind == Server || row.kind == FavoriteServer) &&
             m_dirtyServers.contains(
                 m_countries.at(row.country).cities.at(row.city).servers.at(row.server).id));
        if (touched)
            Q_EMIT dataChanged(index(i), index(i), roles);
    }
    m_dirtyServers.clear();
}

int LocationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> LocationsModel::roleNames() const
{
    return {
        {KindRole, "kind"},          {CodeRole, "code"},          {NameRole, "name"},
        {ServerIdRole, "serverId"},  {TitleRole, "title"},        {SubtitleRole, "subtitle"},
        {CityRole, "city"},          {LabelRole, "label"},        {ScoreLevelRole, "scoreLevel"},
        {HasPingRole, "hasPing"},    {PingRole, "ping"},          {PingLevelRole, "pingLevel"},
        {ChosenRole, "chosen"},      {HighlightedRole, "marked"}, {ExpandableRole, "expandable"},
        {ExpandedRole, "expanded"},  {FavoriteRole, "favorite"},  {FavoriteKeyRole, "favoriteKey"},
        {SelectionRole, "selection"}};
}

QVariant LocationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    if (role == KindRole)
        return row.kind;
    if (row.kind == FavoritesSection)
        return {};
    const LocationCountry &country = m_countries.at(row.country);
    const bool chosenCountry = m_selection.country == country.code;
    if (row.kind == Country) {
        const std::optional<int> best = bestPing(country);
        switch (role) {
        case CodeRole:
            return country.code;
        case NameRole:
        case TitleRole:
            return m_names.value(row.country);
        case SubtitleRole:
            return country.code.toUpper();
        case LabelRole:
            // Said in notices ("… applies on connect"): the country by its name, as listed.
            return m_names.value(row.country);
        case ScoreLevelRole:
            return scoreLevel(country.bestScore);
        case HasPingRole:
            return best.has_value();
        case PingRole:
            return best.value_or(-1);
        case PingLevelRole:
            return pingLevel(best.value_or(-1));
        case ChosenRole:
            return chosenCountry && !m_selection.server;
        case HighlightedRole:
            return chosenCountry;
        case ExpandableRole:
            return expandable(country);
        case ExpandedRole:
            return m_expanded.contains(country.code) && expandable(country);
        case FavoriteRole:
            return m_favorites.contains(country.code);
        case FavoriteKeyRole:
            return country.code;
        case SelectionRole:
            return QVariantMap{{QStringLiteral("country"), country.code}};
        default:
            return {};
        }
    }
    const LocationCity &city = country.cities.at(row.city);
    const LocationServer &server = city.servers.at(row.server);
    bool measured = false;
    int ms = -1;
    if (m_pinger)
        if (const auto result = m_pinger->result(server.id)) {
            measured = true;
            ms = *result;
        }
    const QString key = country.code + QLatin1Char('/') + server.id;
    switch (role) {
    case CodeRole:
        return country.code;
    case NameRole:
        return m_names.value(row.country);
    case ServerIdRole:
        return server.id;
    case TitleRole:
        return server.hostname.isEmpty() ? hostWithoutPort(server.host) : server.hostname;
    case CityRole:
        return city.name;
    case SubtitleRole:
        // The jurisdiction, when it is not the country's own.
        return !server.jurisdiction.isEmpty() &&
                       server.jurisdiction.compare(country.code, Qt::CaseInsensitive) != 0
                   ? server.jurisdiction.toUpper()
                   : QString();
    case LabelRole:
        return server.hostname.isEmpty() ? server.host : server.hostname;
    case ScoreLevelRole:
        return scoreLevel(server.score);
    case HasPingRole:
        return measured;
    case PingRole:
        return ms;
    case PingLevelRole:
        return pingLevel(ms);
    case ChosenRole:
        return chosenCountry && m_selection.server == server.id;
    case HighlightedRole:
        return false;
    case FavoriteRole:
        return m_favorites.contains(key);
    case FavoriteKeyRole:
        return key;
    case SelectionRole:
        return QVariantMap{{QStringLiteral("country"), country.code},
                           {QStringLiteral("city"), city.name},
                           {QStringLiteral("server"), server.id}};
    default:
        return {};
    }
}
