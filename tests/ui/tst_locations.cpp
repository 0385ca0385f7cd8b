// The Routes tab's locations view in the real window, driven as a user (and a screen reader)
// would, over the dev server and the stand-in core.
#include "locationsclient.h"

#include "account/account.h"
#include "account/accountconfig.h"
#include "account/locations.h"
#include "app/authgate.h"
#include "app/localeprovider.h"
#include "l10n/localization.h"
#include "locations/locationpinger.h"
#include "locations/locationsbrowser.h"
#include "locations/locationswitcher.h"
#include "support/awaittask.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/stdoutcapture.h"
#include "tunnel/tunnel.h"
#include "tunnel/tunnelcontroller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtQuickTest/quicktest.h>

using State = TunnelController::TunnelState;

namespace {

LocationSelection country(const QString &code)
{
    LocationSelection s;
    s.country = code;
    return s;
}

QJsonArray documentNodes(LocationsClient &c)
{
    return c.app->account()->config()->documentObject().value(QStringLiteral("nodes")).toArray();
}

QStringList documentHosts(LocationsClient &c)
{
    QStringList hosts;
    for (const QJsonValue &node : documentNodes(c))
        hosts.append(node.toObject().value(QStringLiteral("host")).toString());
    return hosts;
}

QStringList documentCountries(LocationsClient &c)
{
    QStringList codes;
    for (const QJsonValue &node : documentNodes(c))
        codes.append(node.toObject().value(QStringLiteral("country")).toString());
    codes.removeDuplicates();
    return codes;
}

// The server of the core's last start, as the bridge printed it.
QString lastStartedServer(const QByteArray &printed)
{
    static const QByteArray mark = "startTunnel called with: ";
    const qsizetype at = printed.lastIndexOf(mark);
    if (at < 0)
        return {};
    const qsizetype from = at + mark.size();
    return QString::fromUtf8(printed.mid(from, printed.indexOf(' ', from) - from));
}

bool settled(LocationsClient &c)
{
    LocationSwitcher *switcher = c.app->locationSwitcher();
    return QTest::qWaitFor([switcher] { return !switcher->busy(); }, 30000);
}

QString appliesOnConnect(const QString &label)
{
    return qtTrId("rtAppliesOnConnect").arg(label);
}

// The text of the ping chip shown on `row`; empty when it shows none.
QString chipOn(QQuickItem *row)
{
    const auto items = row->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (!item->isVisible() ||
            !QString::fromLatin1(item->metaObject()->className()).startsWith("PingChip"))
            continue;
        const auto texts = item->findChildren<QQuickItem *>();
        for (QQuickItem *text : texts)
            if (text->property("text").isValid())
                return text->property("text").toString();
    }
    return {};
}

// Every row the list has built and shows.
QList<QQuickItem *> shownRows(LocationsClient &c)
{
    QList<QQuickItem *> rows;
    QQuickItem *list = c.item(QStringLiteral("locationsList"));
    if (!list)
        return rows;
    const QRectF view = list->mapRectToScene(list->boundingRect());
    // Delegates belong to the list's model, not to the list: walk the items it draws.
    auto *content = list->property("contentItem").value<QQuickItem *>();
    if (!content)
        return rows;
    for (QQuickItem *item : content->childItems()) {
        if (!item->isVisible() ||
            !QString::fromLatin1(item->metaObject()->className()).startsWith("LocationRow"))
            continue;
        if (view.intersects(item->mapRectToScene(item->boundingRect())))
            rows.append(item);
    }
    return rows;
}

// The list shown in `language`, Germany's servers open.
bool showInLanguage(LocationsClient &c, const QString &language)
{
    c.app->locale()->setLocale(language);
    if (!c.openLocations())
        return false;
    QQuickItem *germany =
        c.row(Localization::create(nullptr, nullptr)->countryDisplayName(QStringLiteral("DE")));
    QQuickItem *arrow =
        germany ? LocationsClient::buttonIn(germany, qtTrId("rtShowServers")) : nullptr;
    if (!arrow) {
        qWarning() << "no arrow on Germany among" << c.ui->names();
        return false;
    }
    c.ui->click(arrow);
    c.scrollToTop();
    return QTest::qWaitFor([&] { return shownRows(c).size() > 2; }, 5000);
}

bool setNodeDelay(LocationsClient &c, const QString &id, int delayMs)
{
    return c.server.admin("PUT", QStringLiteral("/servers/") + id,
                          {{QStringLiteral("delay_ms"), delayMs}}) == 204;
}

// Every listed server's node answers after `delayMs` (-1: never).
bool setEveryNodeDelay(LocationsClient &c, int delayMs)
{
    for (const LocationCountry &country : *c.app->account()->locations()->countries())
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers)
                if (!setNodeDelay(c, server.id, delayMs))
                    return false;
    return true;
}

// Presses "Refresh pings" as a user would; true once the run is under way.
bool startPings(LocationsClient &c)
{
    c.scrollToTop();
    QQuickItem *button = c.ui->find(qtTrId("rtRefreshPings"), QAccessible::Button);
    if (!button) {
        qWarning() << "no ping button:" << c.ui->names();
        return false;
    }
    c.ui->click(button);
    if (!QTest::qWaitFor([&] { return c.ui->find(qtTrId("rtPinging"), QAccessible::Button); },
                         2000)) {
        qWarning() << "the run did not start";
        return false;
    }
    return true;
}

// A whole run, pressed from the button.
bool pingAll(LocationsClient &c)
{
    return startPings(c) && QTest::qWaitFor([&] { return !c.browser()->pinging(); }, 30000) &&
           QTest::qWaitFor([&] { return c.ui->find(qtTrId("rtRefreshPings")); }, 2000);
}

} // namespace

class TestLocations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void freePlanShowsTheProHintAndNoArrows();
    void proCountryWithOneServerHasNoArrow();
    void lowerCaseCodeIsNamedAsGiven();
    void choiceWhileConnectedMovesTheSession_data();
    void choiceWhileConnectedMovesTheSession();
    void twoQuickChoicesEndOnTheSecond();
    void failedConfigurationKeepsTheSession();
    void leavingTheTabRightAfterAChoiceStillReconnects();
    void search_data();
    void search();
    void keyboardMovesExpandsAndChooses();
    void pingsShowOnTheirRowsAndSilentNodesDoNotStopTheRun();
    void serverRowsWithoutAHostnameOrOfAnotherLaw();
    void spinnerOutOfSightStops();
    void connectWhileEveryMeasurementHangs();
    void favoriteSurvivesARestartAndGoesAtSignOut();
    void leavingMidRunLeavesTheCoreCallsToEndAlone();
    void namesAreWholeWhereTheyFit_data();
    void namesAreWholeWhereTheyFit();
    void scrollBarLeavesTheArrowsFree_data();
    void scrollBarLeavesTheArrowsFree();

private:
    std::unique_ptr<LocationsClient> m_client;
};

void TestLocations::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QVERIFY(coreLibrary()->init());
}

void TestLocations::init()
{
    m_client = std::make_unique<LocationsClient>();
    QVERIFY(m_client->server.isRunning());
    QVERIFY(m_client->window);
}

void TestLocations::cleanup()
{
    // Requests still on their way are the teardown's to drop.
    m_client.reset();
}

void TestLocations::freePlanShowsTheProHintAndNoArrows()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("free")));
    QVERIFY(c.openLocations());
    QVERIFY2(c.ui->showsText(qtTrId("rtPickHintPro")), qPrintable(c.ui->names().join(" | ")));
    QVERIFY(!c.ui->showsText(qtTrId("rtPickHint")));
    const QList<LocationCountry> countries = *c.app->account()->locations()->countries();
    QVERIFY(!countries.isEmpty());
    for (const LocationCountry &listed : countries) {
        QQuickItem *row =
            c.row(Localization::create(nullptr, nullptr)->countryDisplayName(listed.code));
        QVERIFY2(row, qPrintable(listed.code));
        QVERIFY2(!LocationsClient::buttonIn(row, qtTrId("rtShowServers")), qPrintable(listed.code));
    }
}

void TestLocations::proCountryWithOneServerHasNoArrow()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.openLocations());
    QVERIFY(c.ui->showsText(qtTrId("rtPickHint")));
    QQuickItem *finland = c.row(QStringLiteral("Finland"));
    QVERIFY(finland);
    QVERIFY(!LocationsClient::buttonIn(finland, qtTrId("rtShowServers")));
    QQuickItem *germany = c.row(QStringLiteral("Germany"));
    QVERIFY(germany);
    QQuickItem *arrow = LocationsClient::buttonIn(germany, qtTrId("rtShowServers"));
    QVERIFY(arrow);

    // Open, Germany's servers are rows of their own, with the city under the name.
    c.ui->click(arrow);
    QQuickItem *server = c.row(QStringLiteral("de-fra-01.nodes.korvan.test"));
    QVERIFY2(server, qPrintable(c.ui->names().join(" | ")));
    QCOMPARE(UiDriver::description(server), QStringLiteral("Frankfurt"));
    QVERIFY(LocationsClient::buttonIn(c.row(QStringLiteral("Germany")), qtTrId("rtHideServers")));
}

void TestLocations::lowerCaseCodeIsNamedAsGiven()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    c.server.fault(
        {{QStringLiteral("path"), QStringLiteral("/api/v1/locations*")},
         {QStringLiteral("status"), 200},
         {QStringLiteral("body"),
          QStringLiteral(R"({"countries":[{"code":"de","best_score":80,"cities":[{"name":"Berlin",)"
                         R"("servers":[{"id":"de-x","host":"127.0.0.1:9","hostname":"",)"
                         R"("score":80,"jurisdiction":"DE"}]}]}]})")}});
    QVERIFY(TestSupport::awaitTask(c.app->account()->locations()->ensure(true), 10000));
    QVERIFY(c.openLocations());
    QQuickItem *germany = c.row(QStringLiteral("Germany"));
    QVERIFY(germany);
    c.ui->click(germany);
    QVERIFY(QTest::qWaitFor(
        [&] { return c.ui->showsText(appliesOnConnect(QStringLiteral("Germany"))); }, 5000));
    QCOMPARE(c.app->account()->locations()->selection(), country(QStringLiteral("de")));
    // The check follows what is stored.
    QVERIFY(QTest::qWaitFor(
        [&] { return c.row(QStringLiteral("Germany"))->property("chosen").toBool(); }, 5000));
}

void TestLocations::choiceWhileConnectedMovesTheSession_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QStringList>("countries");
    // The auto card, by its catalogue key (looked up once the client has its language).
    QTest::newRow("auto") << QStringLiteral("JP") << QStringLiteral("rtAuto") << QStringList();
    QTest::newRow("a server row") << QString() << QStringLiteral("jp-tok-02.nodes.korvan.test")
                                  << QStringList{QStringLiteral("JP")};
}

void TestLocations::choiceWhileConnectedMovesTheSession()
{
    QFETCH(QString, stored);
    QFETCH(QString, tapped);
    QFETCH(QStringList, countries);
    LocationsClient &c = *m_client;
    if (!stored.isEmpty())
        c.app->account()->locations()->setSelection(country(stored));
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.connect());
    LocationsBrowser *browser = c.openLocations();
    QVERIFY(browser);
    browser->model()->setExpanded(QStringLiteral("JP"), true);
    QQuickItem *target = nullptr;
    if (tapped == QLatin1String("rtAuto")) {
        tapped = qtTrId("rtAuto");
        c.scrollToTop();
        target = c.ui->findOfType(tapped, QStringLiteral("AutoCard"));
    } else {
        target = c.row(tapped);
    }
    QVERIFY2(target, qPrintable(c.ui->names().join(" | ")));
    StdoutCapture printed;
    c.ui->click(target);
    QVERIFY(QTest::qWaitFor([&] { return c.app->locationSwitcher()->busy(); }, 5000));
    QVERIFY(settled(c));
    const QString started = lastStartedServer(printed.finish());
    QCOMPARE(c.app->tunnel()->controller()->state(), State::Connected);
    if (countries.isEmpty())
        QVERIFY(documentCountries(c).size() > 1);
    else
        QCOMPARE(documentCountries(c), countries);
    QVERIFY2(documentHosts(c).contains(started), qPrintable(started));
    QVERIFY(!c.ui->showsText(appliesOnConnect(tapped)));
}

void TestLocations::twoQuickChoicesEndOnTheSecond()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.connect());
    QVERIFY(c.openLocations());
    // A slow stop keeps the first reconnect under way long enough for the second tap to land
    // in it; a loopback stop is over before a poll could see it.
    c.setCoreFaults({{QStringLiteral("stop_delay_ms"), 1500}});
    StdoutCapture printed;
    c.ui->click(c.row(QStringLiteral("Japan")));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.app->tunnel()->controller()->state() == State::Disconnecting; }, 10000));
    c.ui->click(c.row(QStringLiteral("Singapore")));
    QVERIFY(settled(c));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.app->tunnel()->controller()->state() == State::Connected; }, 10000));
    QCOMPARE(documentCountries(c), QStringList{QStringLiteral("SG")});
    const QString started = lastStartedServer(printed.finish());
    QVERIFY2(documentHosts(c).contains(started), qPrintable(started));
    QCOMPARE(c.app->account()->locations()->selection(), country(QStringLiteral("SG")));
}

void TestLocations::failedConfigurationKeepsTheSession()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.connect());
    QVERIFY(c.openLocations());
    c.server.fault({{QStringLiteral("path"), QStringLiteral("/api/v1/me/config")},
                    {QStringLiteral("status"), 503},
                    {QStringLiteral("count"), 5}});
    QSignalSpy states(c.app->tunnel()->controller(), &TunnelController::stateChanged);
    c.ui->click(c.row(QStringLiteral("Japan")));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.ui->showsText(appliesOnConnect(QStringLiteral("Japan"))); }, 20000));
    QVERIFY(settled(c));
    QCOMPARE(states.count(), 0); // no stop was sent
    QVERIFY(coreLibrary()->isRunning());
    c.server.clearFaults();
}

void TestLocations::leavingTheTabRightAfterAChoiceStillReconnects()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.connect());
    QVERIFY(c.openLocations());
    StdoutCapture printed;
    c.ui->click(c.row(QStringLiteral("Japan")));
    c.selectTab(0);
    QVERIFY(QTest::qWaitFor([&] { return !c.browser(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return c.app->locationSwitcher()->busy(); }, 5000) ||
            documentCountries(c) == QStringList{QStringLiteral("JP")});
    QVERIFY(settled(c));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.app->tunnel()->controller()->state() == State::Connected; }, 10000));
    QCOMPARE(documentCountries(c), QStringList{QStringLiteral("JP")});
    const QString started = lastStartedServer(printed.finish());
    QVERIFY2(documentHosts(c).contains(started), qPrintable(started));
}

void TestLocations::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString germany = QStringLiteral("Germany");
    const QString france = QStringLiteral("France");
    const QString japan = QStringLiteral("Japan");
    QTest::newRow("name") << QStringLiteral("germ") << QStringList{germany}
                          << QStringList{france, japan};
    QTest::newRow("code, any case")
        << QStringLiteral("jp") << QStringList{japan} << QStringList{germany};
    QTest::newRow("city, trimmed")
        << QStringLiteral("  TOKYO ")
        << QStringList{japan, QStringLiteral("jp-tok-01.nodes.korvan.test")}
        << QStringList{germany};
    QTest::newRow("name and city")
        << QStringLiteral("fra")
        << QStringList{france, germany, QStringLiteral("de-fra-01.nodes.korvan.test")}
        << QStringList{japan, QStringLiteral("de-ber-01.nodes.korvan.test")};
    QTest::newRow("hostname") << QStringLiteral("sg-sin-02")
                              << QStringList{QStringLiteral("Singapore")} << QStringList{japan};
    // Catalogue keys are looked up once the client has its language.
    QTest::newRow("nothing") << QStringLiteral("atlantis")
                             << QStringList{QStringLiteral("rtNoMatches")}
                             << QStringList{germany, japan};
}

void TestLocations::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.openLocations());
    QQuickItem *field = c.ui->find(qtTrId("rtSearchHint"), QAccessible::EditableText);
    QVERIFY(field);
    c.ui->type(field, query);
    for (QString name : shown) {
        if (name.startsWith(QLatin1String("rt")))
            name = qtTrId(name.toLatin1().constData());
        QVERIFY2(QTest::qWaitFor([&] { return c.row(name) || c.ui->showsText(name); }, 2000),
                 qPrintable(name));
    }
    for (const QString &name : hidden)
        QVERIFY2(!c.row(name), qPrintable(name));
    // Escape clears the field and brings the whole list back.
    QTest::keyClick(c.window, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return field->property("text").toString().isEmpty(); }, 2000));
    for (const QString &name : hidden)
        if (!name.contains(QLatin1Char('.')))
            QVERIFY2(c.row(name), qPrintable(name));
}

void TestLocations::keyboardMovesExpandsAndChooses()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    LocationsBrowser *browser = c.openLocations();
    QVERIFY(browser);
    // Ctrl+F reaches the search field; Down goes on to the list's first row.
    c.window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(c.window));
    QTest::keyClick(c.window, Qt::Key_F, Qt::ControlModifier);
    QQuickItem *field = c.ui->find(qtTrId("rtSearchHint"), QAccessible::EditableText);
    QVERIFY(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 2000));
    QTest::keyClick(c.window, Qt::Key_Down);
    auto *list = c.item(QStringLiteral("locationsList"));
    QVERIFY(list->hasActiveFocus());
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    const QModelIndex first = browser->model()->index(0);
    const QString code = first.data(LocationsModel::CodeRole).toString();
    QVERIFY(first.data(LocationsModel::ExpandableRole).toBool());
    const int before = browser->model()->rowCount();
    QTest::keyClick(c.window, Qt::Key_Right);
    QVERIFY(browser->model()->rowCount() > before);
    QTest::keyClick(c.window, Qt::Key_Down);
    QCOMPARE(browser->model()->index(1).data(LocationsModel::KindRole).toInt(),
             int(LocationsModel::Server));
    QTest::keyClick(c.window, Qt::Key_Return);
    const QVariantMap chosen =
        browser->model()->index(1).data(LocationsModel::SelectionRole).toMap();
    QVERIFY(QTest::qWaitFor([&] { return c.app->account()->locations()->selectionMap() == chosen; },
                            5000));
    QTest::keyClick(c.window, Qt::Key_Up);
    QTest::keyClick(c.window, Qt::Key_Left);
    QCOMPARE(browser->model()->rowCount(), before);
    QCOMPARE(browser->model()->index(0).data(LocationsModel::CodeRole).toString(), code);
}

void TestLocations::pingsShowOnTheirRowsAndSilentNodesDoNotStopTheRun()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    LocationsBrowser *browser = c.openLocations();
    QVERIFY(browser);
    // Silent nodes: every node of Canada, Switzerland and Japan, two of Germany's. The first
    // eight in the list's order hold all six workers at once; the rest still get measured.
    for (const char *id : {"ca-tor-01", "ca-tor-02", "ch-zur-01", "ch-zur-02", "de-ber-01",
                           "de-fra-02", "jp-tok-01", "jp-tok-02"})
        QVERIFY(setNodeDelay(c, QString::fromLatin1(id), -1));
    for (const QString &name : {QStringLiteral("Germany"), QStringLiteral("Japan")}) {
        QQuickItem *arrow = LocationsClient::buttonIn(c.row(name), qtTrId("rtShowServers"));
        QVERIFY2(arrow, qPrintable(name));
        c.ui->click(arrow);
    }
    QCOMPARE(c.server.admin("DELETE", QStringLiteral("/nodes")), 204);
    QVERIFY(pingAll(c));

    const QRegularExpression measured(QStringLiteral("^\\d+ ") + qtTrId("rtMs") + '$');
    const QString notAvailable = qtTrId("naShort");
    struct Shown {
        const char *row;
        bool answers; // a chip with a round trip; otherwise "n/a", or none for a country
    };
    const Shown table[] = {
        {"de-fra-02.nodes.korvan.test", false},
        {"de-ber-01.nodes.korvan.test", false},
        {"de-fra-01.nodes.korvan.test", true},
        {"de-ber-02.nodes.korvan.test", true},
        {"Germany", true},
        {"jp-tok-01.nodes.korvan.test", false},
        {"jp-tok-02.nodes.korvan.test", false},
        {"Japan", false},
        {"Canada", false},
        {"Switzerland", false},
        {"Netherlands", true},
        {"United States", true},
    };
    for (const Shown &shown : table) {
        QQuickItem *row = c.row(QString::fromLatin1(shown.row));
        QVERIFY2(row, shown.row);
        const QString chip = chipOn(row);
        const bool country = !QString::fromLatin1(shown.row).contains('.');
        if (shown.answers)
            QVERIFY2(measured.match(chip).hasMatch(), qPrintable(chip + " on " + shown.row));
        else
            QVERIFY2(chip == (country ? QString() : notAvailable),
                     qPrintable(chip + " on " + shown.row));
    }
    // The silent nodes held no one up: every server was measured. (The connect screen measures
    // the servers of its own document too, so some see more than one handshake.)
    QJsonObject nodes;
    c.server.admin("GET", QStringLiteral("/nodes"), {}, &nodes);
    const QJsonObject handshakes = nodes.value(QStringLiteral("handshakes")).toObject();
    for (const LocationCountry &country : *c.app->account()->locations()->countries())
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers)
                QVERIFY2(handshakes.value(server.id).toInt() >= 1, qPrintable(server.id));
}

void TestLocations::serverRowsWithoutAHostnameOrOfAnotherLaw()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    // Real nodes behind rows of our own making.
    QVERIFY(TestSupport::awaitTask(c.app->account()->locations()->ensure(), 10000));
    QHash<QString, QString> hosts;
    for (const LocationCountry &listed : *c.app->account()->locations()->countries())
        for (const LocationCity &city : listed.cities)
            for (const LocationServer &server : city.servers)
                hosts.insert(server.id, server.host);
    const QString bare = hosts.value(QStringLiteral("de-fra-01"));
    QVERIFY(bare.startsWith(QLatin1String("127.0.0.1:")));
    const QJsonArray servers{QJsonObject{{"id", "de-fra-01"},
                                         {"host", bare},
                                         {"hostname", ""},
                                         {"score", 80},
                                         {"jurisdiction", "de"}},
                             QJsonObject{{"id", "de-fra-02"},
                                         {"host", hosts.value(QStringLiteral("de-fra-02"))},
                                         {"hostname", "de-fra-02.nodes.korvan.test"},
                                         {"score", 60},
                                         {"jurisdiction", "ch"}},
                             QJsonObject{{"id", "de-none"},
                                         {"host", ""},
                                         {"hostname", "de-none.nodes.korvan.test"},
                                         {"score", 40},
                                         {"jurisdiction", ""}}};
    const QJsonObject body{
        {"countries",
         QJsonArray{QJsonObject{
             {"code", "DE"},
             {"best_score", 80},
             {"cities", QJsonArray{QJsonObject{{"name", "Berlin"}, {"servers", servers}}}}}}}};
    c.server.fault({{QStringLiteral("path"), QStringLiteral("/api/v1/locations*")},
                    {QStringLiteral("status"), 200},
                    {QStringLiteral("body"),
                     QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))}});
    QVERIFY(TestSupport::awaitTask(c.app->account()->locations()->ensure(true), 10000));
    QVERIFY(c.openLocations());
    c.ui->click(
        LocationsClient::buttonIn(c.row(QStringLiteral("Germany")), qtTrId("rtShowServers")));
    QVERIFY(pingAll(c));

    const QRegularExpression measured(QStringLiteral("^\\d+ ") + qtTrId("rtMs") + '$');
    const QString law = QStringLiteral("Berlin · ") + qtTrId("rtLaw") + QStringLiteral(" CH");
    struct Shown {
        QString title;
        QString description;
        bool measured;
    };
    const Shown table[] = {
        // No hostname: the host without its port; pinged all the same. Its law is the country's.
        {QStringLiteral("127.0.0.1"), QStringLiteral("Berlin"), true},
        {QStringLiteral("de-fra-02.nodes.korvan.test"), law, true},
        // No host: nothing to measure, no chip.
        {QStringLiteral("de-none.nodes.korvan.test"), QStringLiteral("Berlin"), false},
    };
    for (const Shown &shown : table) {
        QQuickItem *row = c.row(shown.title);
        QVERIFY2(row, qPrintable(shown.title + ": " + c.ui->names().join(" | ")));
        QCOMPARE(UiDriver::description(row), shown.description);
        const QString chip = chipOn(row);
        QVERIFY2(shown.measured ? measured.match(chip).hasMatch() : chip.isEmpty(),
                 qPrintable(chip + " on " + shown.title));
    }
    // The row without a hostname is named by its whole host.
    c.ui->click(c.row(QStringLiteral("127.0.0.1")));
    QVERIFY(QTest::qWaitFor([&] { return c.ui->showsText(appliesOnConnect(bare)); }, 5000));
}

void TestLocations::spinnerOutOfSightStops()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    LocationsBrowser *browser = c.openLocations();
    QVERIFY(browser);
    // Every node silent: the run lasts a few seconds.
    for (const LocationCountry &country : *c.app->account()->locations()->countries())
        browser->model()->setExpanded(country.code, true);
    QVERIFY(setEveryNodeDelay(c, -1));
    QVERIFY(startPings(c));
    QQuickItem *spinner = nullptr;
    for (QQuickItem *item : c.item(QStringLiteral("pingButton"))->findChildren<QQuickItem *>())
        if (item->inherits("QQuickBusyIndicator"))
            spinner = item;
    QVERIFY(spinner);
    auto spins = [&] {
        return spinner->property("running").toBool();
    };
    QVERIFY(QTest::qWaitFor(spins, 2000));

    // Scrolled out of sight, it stops drawing; back in sight, it spins again.
    QQuickItem *list = c.item(QStringLiteral("locationsList"));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QVERIFY(QTest::qWaitFor([&] { return !spins(); }, 2000));
    QVERIFY(browser->pinging());
    c.scrollToTop();
    QVERIFY(QTest::qWaitFor(spins, 2000));
    QVERIFY(browser->pinging());
}

void TestLocations::connectWhileEveryMeasurementHangs()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.openLocations());
    // Every node silent: each measurement is given up after its limit while the core still
    // holds the call, so hung calls pile up while the run goes on.
    QVERIFY(setEveryNodeDelay(c, -1));
    QVERIFY(startPings(c));
    QVERIFY(c.browser()->pinging());
    // Past the first limit: six calls given up and still held, six more under way.
    LocationPinger *pinger = c.browser()->pinger();
    QVERIFY(QTest::qWaitFor([&] { return pinger->results().size() >= 6; }, 5000));
    QVERIFY(c.browser()->pinging());
    QVERIFY(c.connect());
}

void TestLocations::favoriteSurvivesARestartAndGoesAtSignOut()
{
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.openLocations());
    QQuickItem *japan = c.row(QStringLiteral("Japan"));
    QVERIFY(japan);
    QQuickItem *star = LocationsClient::buttonIn(japan, qtTrId("rtAddFavorite"));
    QVERIFY(star);
    c.ui->click(star);
    QCOMPARE(c.app->account()->locations()->favorites(), QStringList{QStringLiteral("JP")});
    QVERIFY(QTest::qWaitFor([&] { return c.ui->showsText(qtTrId("rtFavorites")); }, 2000));

    c.restart();
    QVERIFY(QTest::qWaitFor([&] { return c.app->gate()->outcome() == AuthGate::Main; }, 10000));
    QVERIFY(c.openLocations());
    QVERIFY(c.ui->showsText(qtTrId("rtFavorites")));
    QCOMPARE(c.app->account()->locations()->favorites(), QStringList{QStringLiteral("JP")});
    QVERIFY(LocationsClient::buttonIn(c.row(QStringLiteral("Japan")), qtTrId("rtRemoveFavorite")));

    QVERIFY(TestSupport::awaitTask(c.app->runSignOut(false), 20000));
    QVERIFY(c.app->account()->locations()->favorites().isEmpty());
    QVERIFY(!c.prefs.contains(QStringLiteral("favorite_locations")));
}

void TestLocations::leavingMidRunLeavesTheCoreCallsToEndAlone()
{
    // More servers than a run measures in the moment before the user leaves.
    m_client.reset();
    m_client = std::make_unique<LocationsClient>(
        QStringList{QStringLiteral("--seed-servers"), QStringLiteral("30")});
    LocationsClient &c = *m_client;
    QVERIFY(c.server.isRunning());
    QVERIFY(c.signIn(QStringLiteral("pro")));
    QVERIFY(c.openLocations());
    // Silent nodes: the view gives each up after its limit, the core only after its own, long
    // after the view and its pinger are gone.
    QVERIFY(setEveryNodeDelay(c, -1));
    QCOMPARE(c.server.admin("DELETE", QStringLiteral("/nodes")), 204);
    QVERIFY(startPings(c));
    c.selectTab(0);
    QVERIFY(QTest::qWaitFor([&] { return !c.browser(); }, 5000));
    QVERIFY2(KorvanBridge::workerPool()->activeThreadCount() > 0, "no call was left in the core");
    // The abandoned calls come back from the core to no one, and the run they belonged to
    // starts no more.
    QVERIFY(QTest::qWaitFor([] { return KorvanBridge::workerPool()->activeThreadCount() == 0; },
                            30000));
    QJsonObject nodes;
    QCOMPARE(c.server.admin("GET", QStringLiteral("/nodes"), {}, &nodes), 200);
    const QJsonObject handshakes = nodes.value(QStringLiteral("handshakes")).toObject();
    qsizetype listed = 0;
    qsizetype reached = 0;
    for (const LocationCountry &country : *c.app->account()->locations()->countries())
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers) {
                ++listed;
                reached += handshakes.value(server.id).toInt() > 0 ? 1 : 0;
            }
    QVERIFY2(reached > 0 && reached < listed,
             qPrintable(QStringLiteral("%1 of %2 servers reached").arg(reached).arg(listed)));

    // A new view measures afresh.
    QVERIFY(setEveryNodeDelay(c, 0));
    QVERIFY(c.openLocations());
    QVERIFY(pingAll(c));
    QVERIFY(c.connect());
}

void TestLocations::namesAreWholeWhereTheyFit_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"en", "ru", "zh", "fa", "kk"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// On a wide window every country and host name fits its row, so none is cut short.
void TestLocations::namesAreWholeWhereTheyFit()
{
    QFETCH(QString, language);
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    c.window->resize(1100, 800);
    QVERIFY(showInLanguage(c, language));
    QQuickItem *list = c.item(QStringLiteral("locationsList"));
    QVERIFY(list);
    int checked = 0;
    QStringList cut;
    const qreal end = list->property("contentHeight").toReal();
    for (qreal y = list->property("originY").toReal(); y <= end; y += list->height() / 2) {
        list->setProperty("contentY", y);
        QVERIFY(QQuickTest::qWaitForPolish(c.window));
        for (QQuickItem *row : shownRows(c)) {
            const QString title = row->property("title").toString();
            if (title.isEmpty())
                continue;
            for (QQuickItem *text : row->findChildren<QQuickItem *>()) {
                if (!text->inherits("QQuickText") || !text->isVisible() ||
                    !text->property("text").toString().contains(title))
                    continue;
                ++checked;
                if (text->property("truncated").toBool())
                    cut << QStringLiteral("%1 (%2 of %3 px)")
                               .arg(title)
                               .arg(text->width())
                               .arg(text->implicitWidth());
            }
        }
    }
    QVERIFY(checked > 10);
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    c.app->locale()->setLocale(QStringLiteral("en"));
}

void TestLocations::scrollBarLeavesTheArrowsFree_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("left to right") << QStringLiteral("en");
    QTest::newRow("right to left") << QStringLiteral("fa");
}

// The list's scroll bar lies beside the rows, never over a country's arrow.
void TestLocations::scrollBarLeavesTheArrowsFree()
{
    QFETCH(QString, language);
    LocationsClient &c = *m_client;
    QVERIFY(c.signIn(QStringLiteral("pro")));
    c.window->resize(480, 1000);
    QVERIFY(showInLanguage(c, language));
    QQuickItem *list = c.item(QStringLiteral("locationsList"));
    QVERIFY(list);
    // The list's own bar: on it or beside it.
    QQuickItem *bar = nullptr;
    QList<QQuickItem *> items{list->parentItem()};
    for (qsizetype i = 0; i < items.size(); ++i)
        items += items.at(i)->childItems();
    for (QQuickItem *item : std::as_const(items))
        if (item->inherits("QQuickScrollBar") && item->isVisible() &&
            item->property("orientation").toInt() == Qt::Vertical)
            bar = item;
    QVERIFY(bar);
    // Shown while the list moves.
    list->setProperty("contentY", list->property("contentY").toReal() + 40);
    const QRectF barBox = bar->mapRectToScene(bar->boundingRect());
    int arrows = 0;
    for (QQuickItem *row : shownRows(c)) {
        for (const QString &name : {qtTrId("rtShowServers"), qtTrId("rtHideServers")}) {
            QQuickItem *arrow = LocationsClient::buttonIn(row, name);
            if (!arrow)
                continue;
            ++arrows;
            const QRectF box = arrow->mapRectToScene(arrow->boundingRect());
            QVERIFY2(!box.intersects(barBox),
                     qPrintable(QStringLiteral("%1: arrow at x %2-%3, scroll bar at x %4-%5")
                                    .arg(row->property("title").toString())
                                    .arg(box.left())
                                    .arg(box.right())
                                    .arg(barBox.left())
                                    .arg(barBox.right())));
        }
    }
    QVERIFY(arrows > 2);
    c.app->locale()->setLocale(QStringLiteral("en"));
}

QTEST_MAIN(TestLocations)
#include "tst_locations.moc"
