/*
 * Drives the locations view through its states and takes pictures of each. It steers the dev
 * server through its admin HTTP interface and the core's latency through its fault-control file.
 * Admin sends authenticated JSON requests and ends the tool on a timeout or any non-2xx answer.
 * browserOf, setSearch and settle find QML items and wait for the browser's status before each
 * shot. shootLocations runs a fixed sequence of states and undoes its changes (search text,
 * favourites, faults, selection) as it goes. shootWithoutLocation disables every server, so the
 * account has none afterwards.
 */
#include "screenshotlocations.h"

#include "screenshotdriver.h"
#include "screenshotshooter.h"

#include "account/account.h"
#include "account/locations.h"
#include "app/korvanapp.h"
#include "locations/locationsbrowser.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

struct Admin {
    QString base;
    QString token;
    QNetworkAccessManager network;

    // Blocks in a nested event loop for up to 10 s, and an empty body sends no payload. Any status
    // outside 200..299 ends the tool, including 0 when no HTTP status arrived.
    void call(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest request(QUrl(base + QStringLiteral("/admin/") + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("X-Admin-Token", token.toUtf8());
        QNetworkReply *reply = network.sendCustomRequest(
            request, method, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
        if (!waitFor([reply] { return reply->isFinished(); }, 10000))
            fail(QStringLiteral("the admin call %1 did not answer").arg(path));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Released only after its status has been read.
        reply->deleteLater();
        if (status < 200 || status >= 300)
            fail(QStringLiteral("the admin call %1 answered %2").arg(path).arg(status));
    }
};

LocationsBrowser *browserOf(QQuickWindow *window)
{
    QQuickItem *view = findItem(window->contentItem(), QStringLiteral("locationsView"));
    // The QML view exposes its browser as a property; if either the view or the property is
    // missing, the tool ends.
    auto *browser = view ? view->property("browser").value<LocationsBrowser *>() : nullptr;
    if (!browser)
        fail(QStringLiteral("the locations view is not shown"));
    return browser;
}

void setSearch(QQuickWindow *window, const QString &text)
{
    QQuickItem *field = findItem(window->contentItem(), QStringLiteral("locationSearch"));
    if (!field)
        fail(QStringLiteral("the search field is not there"));
    field->setProperty("text", text);
    spin(300);
}

// Ends wide, so any single shootAll that follows uses the wide size.
void shootBoth(Shooter &shooter, const QString &state, QSize wide, QSize narrow)
{
    shooter.resize(wide);
    shooter.shootAll(state);
    shooter.resize(narrow);
    shooter.shootAll(state);
    shooter.resize(wide);
}

// Waits for the browser's list to reach `status`.
void settle(LocationsBrowser *browser, LocationsBrowser::Status status)
{
    // Gives up after 15 s and reports the status by its numeric value.
    if (!waitFor([&] { return browser->status() == status; }, 15000))
        fail(QStringLiteral("the locations list did not reach state %1").arg(int(status)));
    spin(400);
}

} // namespace

void shootLocations(Shooter &shooter, QQuickWindow *window, KorvanApp *root, const QString &apiBase,
                    const QString &adminToken, const QString &faultsFile, QSize wide, QSize narrow)
{
    Admin admin;
    admin.base = apiBase;
    admin.token = adminToken;
    Locations *locations = root->account()->locations();
    // Choices are stored here directly: the pictures show the list, not a reconnect.
    locations->setSelection(LocationSelection{});
    // Clearing the selection first gives the automatic choice for the opening pictures.
    shooter.resize(wide);
    // Tab 1 holds both the routes view and the locations view.
    selectTab(window, 1);
    settle(browserOf(window), LocationsBrowser::Ready);
    shootBoth(shooter, QStringLiteral("routes-auto"), wide, narrow);

    QQuickItem *main = findItem(window->contentItem(), QStringLiteral("mainScreen"));
    // routesView 1 shows the network segment. It is set back to 0 so the later pictures start from
    // the locations list.
    main->setProperty("routesView", 1);
    spin(400);
    shootBoth(shooter, QStringLiteral("routes-network"), wide, narrow);
    main->setProperty("routesView", 0);
    spin(400);

    LocationSelection country;
    country.country = QStringLiteral("NL");
    locations->setSelection(country);
    settle(browserOf(window), LocationsBrowser::Ready);
    shooter.shootAll(QStringLiteral("locations-country"));

    // A run held by nodes that never answer.
    const QList<LocationCountry> countries = *locations->countries();
    for (const LocationCountry &c : countries)
        for (const LocationCity &city : c.cities)
            for (const LocationServer &server : city.servers)
                admin.call("PUT", QStringLiteral("servers/") + server.id,
                           QJsonObject{{QStringLiteral("delay_ms"), -1}});
    browserOf(window)->refreshPings();
    spin(300);
    shooter.shootAll(QStringLiteral("locations-pinging"));
    // Leaving the tab drops the run.
    selectTab(window, 0);
    selectTab(window, 1);

    // Measurements from the core's fault control: every colour of chip, and one failure.
    QJsonObject byServer;
    // Six latencies are cycled over all servers by position, so the 7th server gets 24 again.
    const int samples[] = {24, 61, 95, 140, 185, 240};
    int n = 0;
    QString deServer;
    QString deCity;
    for (const LocationCountry &c : countries)
        for (const LocationCity &city : c.cities)
            for (const LocationServer &server : city.servers) {
                // The first server found under DE becomes the selected one, and its city is kept
                // alongside it.
                if (c.code == QLatin1String("DE") && deServer.isEmpty()) {
                    deServer = server.id;
                    deCity = city.name;
                }
                // Keyed by the server's host rather than its id.
                byServer.insert(server.host, samples[n++ % 6]);
            }
    // Replaces the fault-control file with only the latency table.
    writeFaults(faultsFile, {{QStringLiteral("test_latency_by_server"), byServer}});
    LocationSelection server;
    server.country = QStringLiteral("DE");
    server.city = deCity;
    server.server = deServer;
    locations->setSelection(server);
    LocationsBrowser *browser = browserOf(window);
    settle(browser, LocationsBrowser::Ready);
    // Germany is opened before the run so that its server rows show their results.
    browser->model()->setExpanded(QStringLiteral("DE"), true);
    browser->refreshPings();
    // Allows up to 30 s for the run to finish.
    if (!waitFor([&] { return !browser->pinging(); }, 30000))
        fail(QStringLiteral("the ping run did not end"));
    // The open country at the top, so its server rows show on a narrow window too.
    QQuickItem *list = findItem(window->contentItem(), QStringLiteral("locationsList"));
    const auto showGermany = [&] {
        // Looks up the row afresh on every call. Without the list item it skips the positioning
        // but still spins.
        for (int i = 0; list && i < browser->model()->rowCount(); ++i) {
            const QModelIndex row = browser->model()->index(i);
            if (row.data(LocationsModel::KindRole).toInt() == LocationsModel::Country &&
                row.data(LocationsModel::CodeRole).toString() == QLatin1String("DE")) {
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i),
                                          Q_ARG(int, 0)); // ListView.Beginning
                break;
            }
        }
        spin(300);
    };
    // Each language sorts the countries its own way: Germany's row is found for each variant.
    shooter.resize(wide);
    shooter.shootAll(QStringLiteral("locations-expanded"), showGermany);
    shooter.resize(narrow);
    shooter.shootAll(QStringLiteral("locations-expanded"), showGermany);
    shooter.resize(wide);
    // Returns to the top before the search pictures.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");

    setSearch(window, QStringLiteral("fra"));
    shootBoth(shooter, QStringLiteral("locations-search"), wide, narrow);
    // A term that matches nothing gives the no-match state; the empty search afterwards restores
    // the full list.
    setSearch(window, QStringLiteral("atlantis"));
    shooter.shootAll(QStringLiteral("locations-nomatch"));
    setSearch(window, QString());

    locations->setFavorite(QStringLiteral("NL"), true);
    // A server favourite is keyed by country and server id through favoriteKey. Both favourites
    // are removed again after their pictures.
    locations->setFavorite(Locations::favoriteKey(QStringLiteral("DE"), deServer), true);
    spin(300);
    shootBoth(shooter, QStringLiteral("locations-favorites"), wide, narrow);
    locations->setFavorite(QStringLiteral("NL"), false);
    locations->setFavorite(Locations::favoriteKey(QStringLiteral("DE"), deServer), false);
    // An empty object clears the latency table.
    writeFaults(faultsFile, {});

    const QString listPath = QStringLiteral("/api/v1/locations*");
    // Sets an admin fault that makes the locations list answer 503, with a count of 5. load(true)
    // then requests the list again, and the wait requires Failed.
    admin.call("POST", QStringLiteral("faults"),
               {{QStringLiteral("path"), listPath},
                {QStringLiteral("count"), 5},
                {QStringLiteral("status"), 503}});
    browser->load(true);
    settle(browser, LocationsBrowser::Failed);
    shootBoth(shooter, QStringLiteral("locations-failure"), wide, narrow);
    // Each fault is deleted before the next is set, so the two never overlap.
    admin.call("DELETE", QStringLiteral("faults"));

    // A 200 answer whose countries array is empty drives the Empty state.
    admin.call("POST", QStringLiteral("faults"),
               {{QStringLiteral("path"), listPath},
                {QStringLiteral("status"), 200},
                {QStringLiteral("body"), QStringLiteral("{\"countries\":[]}")}});
    browser->load(true);
    settle(browser, LocationsBrowser::Empty);
    shooter.shootAll(QStringLiteral("locations-empty"));
    admin.call("DELETE", QStringLiteral("faults"));
    // Reloads without faults so the list is Ready again before leaving.
    browser->load(true);
    settle(browser, LocationsBrowser::Ready);

    // Leaves no selection and the connect tab on screen.
    locations->setSelection(LocationSelection{});
    selectTab(window, 0);
}

void shootWithoutLocation(Shooter &shooter, QQuickWindow *window, KorvanApp *root,
                          const QString &apiBase, const QString &adminToken, QSize wide,
                          QSize narrow)
{
    Admin admin;
    admin.base = apiBase;
    admin.token = adminToken;
    Locations *locations = root->account()->locations();
    // Without countries there are no servers to disable.
    if (!locations->hasCountries())
        fail(QStringLiteral("no locations to take away"));
    const QList<LocationCountry> countries = *locations->countries();
    for (const LocationCountry &c : countries)
        for (const LocationCity &city : c.cities)
            for (const LocationServer &server : city.servers)
                admin.call("PUT", QStringLiteral("servers/") + server.id,
                           QJsonObject{{QStringLiteral("enabled"), false}});
    ServerList *servers = root->tunnel()->servers();
    // Waits up to 30 s until the server list no longer has a valid active entry.
    if (!waitFor([servers] { return !servers->hasValidActiveIndex(); }, 30000))
        fail(QStringLiteral("the account's configurations did not go"));
    selectTab(window, 0);
    // Tab 0 is shown before the wide and narrow pictures.
    shootBoth(shooter, QStringLiteral("connect-no-location"), wide, narrow);
}
