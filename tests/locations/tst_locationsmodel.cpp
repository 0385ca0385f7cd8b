// The locations list: order, search, expansion, measurements, stars.
#include "account/locations.h"
#include "locations/locationpinger.h"
#include "locations/locationsmodel.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

LocationServer server(const QString &id, const QString &host, const QString &hostname,
                      qint64 score = 60, const QString &jurisdiction = {})
{
    LocationServer s;
    s.id = id;
    s.host = host;
    s.hostname = hostname;
    s.score = score;
    s.jurisdiction = jurisdiction;
    return s;
}

LocationCountry country(const QString &code, qint64 best, QList<LocationCity> cities)
{
    LocationCountry c;
    c.code = code;
    c.bestScore = best;
    c.cities = std::move(cities);
    return c;
}

LocationCity city(const QString &name, QList<LocationServer> servers)
{
    LocationCity c;
    c.name = name;
    c.servers = std::move(servers);
    return c;
}

// Germany with two cities, a lower-case "nl", a code outside the names, Japan with one server
// without a host name.
QList<LocationCountry> sample()
{
    return {
        country(QStringLiteral("DE"), 70,
                {city(QStringLiteral("Frankfurt"),
                      {server(QStringLiteral("de-1"), QStringLiteral("127.0.0.1:4001"),
                              QStringLiteral("fra1.nodes.test"), 70),
                       server(QStringLiteral("de-2"), QStringLiteral("127.0.0.1:4002"),
                              QStringLiteral("fra2.nodes.test"), 50, QStringLiteral("ch"))}),
                 city(QStringLiteral("Berlin"),
                      {server(QStringLiteral("de-3"), QStringLiteral("127.0.0.1:4003"),
                              QStringLiteral("ber1.nodes.test"), 40, QStringLiteral("de"))})}),
        country(QStringLiteral("nl"), 90,
                {city(QStringLiteral("Amsterdam"),
                      {server(QStringLiteral("nl-1"), QStringLiteral("127.0.0.1:4011"),
                              QStringLiteral("ams1.nodes.test"), 90),
                       server(QStringLiteral("nl-2"), QStringLiteral("127.0.0.1:4012"),
                              QStringLiteral("ams2.nodes.test"), 80)})}),
        country(QStringLiteral("XK"), 70,
                {city(QStringLiteral("Pristina"),
                      {server(QStringLiteral("xk-1"), QStringLiteral("127.0.0.1:4021"),
                              QStringLiteral("prn1.nodes.test"), 70),
                       server(QStringLiteral("xk-2"), QStringLiteral("127.0.0.1:4022"),
                              QStringLiteral("prn2.nodes.test"), 60)})}),
        country(QStringLiteral("JP"), 55,
                {city(QStringLiteral("Tokyo"),
                      {server(QStringLiteral("jp-1"), QStringLiteral("10.0.0.5:443"), QString(),
                              55)})}),
    };
}

QString nameOf(const QString &code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("DE"), QStringLiteral("Germany")},
        {QStringLiteral("NL"), QStringLiteral("Netherlands")},
        {QStringLiteral("JP"), QStringLiteral("Japan")}};
    return names.value(code.toUpper(), code.toUpper());
}

// Each row as "code" for a card, "code/server id" for a server row under its card,
// "*code/server id" for a starred server's own row and "Favorites" for the section title.
QStringList rows(const LocationsModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i);
        const int kind = at.data(LocationsModel::KindRole).toInt();
        if (kind == LocationsModel::FavoritesSection) {
            out.append(QStringLiteral("Favorites"));
            continue;
        }
        QString text = at.data(LocationsModel::CodeRole).toString();
        if (kind == LocationsModel::Server)
            text += QLatin1Char('/') + at.data(LocationsModel::ServerIdRole).toString();
        // A starred server on a row of its own, not under a country.
        if (kind == LocationsModel::FavoriteServer)
            text = QLatin1Char('*') + text + QLatin1Char('/') +
                   at.data(LocationsModel::ServerIdRole).toString();
        out.append(text);
    }
    return out;
}

int rowOf(const LocationsModel &model, const QString &text)
{
    return int(rows(model).indexOf(text));
}

} // namespace

class TestLocationsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scoreDots_data();
    void scoreDots();
    void pingChips_data();
    void pingChips();
    void equalScoresKeepTheListOrder();
    void expandingInsertsRows();
    void onlyManualChoiceExpands();
    void serverRowParts();
    void search_data();
    void search();
    void resultsUpdateOnlyTheirRowsOncePerFrame();
    void countryChipIsTheBestSuccess();
    void checksFollowTheStoredChoice();
    void favoritesSection();
    void favoritesAreStoredAndGoWithTheSession();
};

void TestLocationsModel::scoreDots_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("level");
    QTest::newRow("49") << 49 << int(LocationsModel::Poor);
    QTest::newRow("50") << 50 << int(LocationsModel::Fair);
    QTest::newRow("69") << 69 << int(LocationsModel::Fair);
    QTest::newRow("70") << 70 << int(LocationsModel::Good);
}

void TestLocationsModel::scoreDots()
{
    QFETCH(int, score);
    QFETCH(int, level);
    QCOMPARE(int(LocationsModel::scoreLevel(score)), level);
}

void TestLocationsModel::pingChips_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("level");
    QTest::newRow("-1") << -1 << int(LocationsModel::Muted);
    QTest::newRow("0") << 0 << int(LocationsModel::Good);
    QTest::newRow("79") << 79 << int(LocationsModel::Good);
    QTest::newRow("80") << 80 << int(LocationsModel::Fair);
    QTest::newRow("159") << 159 << int(LocationsModel::Fair);
    QTest::newRow("160") << 160 << int(LocationsModel::Poor);
}

void TestLocationsModel::pingChips()
{
    QFETCH(int, ms);
    QFETCH(int, level);
    QCOMPARE(int(LocationsModel::pingLevel(ms)), level);
}

void TestLocationsModel::equalScoresKeepTheListOrder()
{
    LocationsModel model(nameOf);
    LocationPinger pinger(nullptr, {});
    model.setPinger(&pinger);
    model.setCountries(sample());
    const QStringList order{QStringLiteral("nl"), QStringLiteral("DE"), QStringLiteral("XK"),
                            QStringLiteral("JP")};
    QCOMPARE(rows(model), order);
    // Results arriving in any order move nothing.
    pinger.record(QStringLiteral("xk-1"), 5);
    pinger.record(QStringLiteral("de-1"), 300);
    pinger.record(QStringLiteral("jp-1"), 1);
    QVERIFY(model.resultsPending());
    QVERIFY(QTest::qWaitFor([&] { return !model.resultsPending(); }, 2000));
    QCOMPARE(rows(model), order);
}

void TestLocationsModel::expandingInsertsRows()
{
    LocationsModel model(nameOf);
    model.setManualChoice(true);
    model.setCountries(sample());
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.toggleExpanded(QStringLiteral("DE"));
    QCOMPARE(rows(model),
             (QStringList{QStringLiteral("nl"), QStringLiteral("DE"), QStringLiteral("DE/de-1"),
                          QStringLiteral("DE/de-2"), QStringLiteral("DE/de-3"),
                          QStringLiteral("XK"), QStringLiteral("JP")}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QVERIFY(model.index(1).data(LocationsModel::ExpandedRole).toBool());
    model.toggleExpanded(QStringLiteral("DE"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.rowCount(), 4);
}

void TestLocationsModel::onlyManualChoiceExpands()
{
    LocationsModel model(nameOf);
    model.setCountries(sample());
    model.toggleExpanded(QStringLiteral("DE"));
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!model.index(rowOf(model, QStringLiteral("DE")))
                 .data(LocationsModel::ExpandableRole)
                 .toBool());
    model.setManualChoice(true);
    // One server in all: nothing to choose between.
    QVERIFY(!model.index(rowOf(model, QStringLiteral("JP")))
                 .data(LocationsModel::ExpandableRole)
                 .toBool());
    QVERIFY(model.index(rowOf(model, QStringLiteral("XK")))
                .data(LocationsModel::ExpandableRole)
                .toBool());
}

void TestLocationsModel::serverRowParts()
{
    LocationsModel model(nameOf);
    model.setManualChoice(true);
    QList<LocationCountry> list = sample();
    list[3].cities[0].servers.append(server(QStringLiteral("jp-2"), QStringLiteral("10.0.0.6"),
                                            QString(), 30, QStringLiteral("JP")));
    model.setCountries(list);
    model.toggleExpanded(QStringLiteral("DE"));
    model.toggleExpanded(QStringLiteral("JP"));
    const auto at = [&](const QString &row, int role) {
        return model.index(rowOf(model, row)).data(role);
    };
    QCOMPARE(at(QStringLiteral("DE/de-1"), LocationsModel::TitleRole).toString(),
             QStringLiteral("fra1.nodes.test"));
    QCOMPARE(at(QStringLiteral("DE/de-1"), LocationsModel::SubtitleRole).toString(), QString());
    QCOMPARE(at(QStringLiteral("DE/de-2"), LocationsModel::SubtitleRole).toString(),
             QStringLiteral("CH"));
    QCOMPARE(at(QStringLiteral("DE/de-3"), LocationsModel::SubtitleRole).toString(), QString());
    QCOMPARE(at(QStringLiteral("DE/de-3"), LocationsModel::CityRole).toString(),
             QStringLiteral("Berlin"));
    QCOMPARE(at(QStringLiteral("JP/jp-1"), LocationsModel::TitleRole).toString(),
             QStringLiteral("10.0.0.5"));
    QCOMPARE(at(QStringLiteral("JP/jp-1"), LocationsModel::LabelRole).toString(),
             QStringLiteral("10.0.0.5:443"));
    QCOMPARE(at(QStringLiteral("JP/jp-2"), LocationsModel::TitleRole).toString(),
             QStringLiteral("10.0.0.6"));
    QCOMPARE(at(QStringLiteral("nl"), LocationsModel::TitleRole).toString(),
             QStringLiteral("Netherlands"));
    QCOMPARE(at(QStringLiteral("nl"), LocationsModel::SubtitleRole).toString(),
             QStringLiteral("NL"));
    // A notice names the country, not its code.
    QCOMPARE(at(QStringLiteral("nl"), LocationsModel::LabelRole).toString(),
             QStringLiteral("Netherlands"));
    QCOMPARE(at(QStringLiteral("XK"), LocationsModel::TitleRole).toString(), QStringLiteral("XK"));
}

void TestLocationsModel::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{QStringLiteral("nl"), QStringLiteral("DE"), QStringLiteral("XK"),
                          QStringLiteral("JP")};
    QTest::newRow("empty") << QString() << true << all;
    QTest::newRow("blank") << QStringLiteral("   ") << true << all;
    QTest::newRow("name") << QStringLiteral("germ") << true << QStringList{QStringLiteral("DE")};
    QTest::newRow("name, case and space")
        << QStringLiteral("  NETHERLANDS ") << true << QStringList{QStringLiteral("nl")};
    QTest::newRow("code") << QStringLiteral("xk") << true << QStringList{QStringLiteral("XK")};
    QTest::newRow("lower-case code")
        << QStringLiteral("NL") << true << QStringList{QStringLiteral("nl")};
    QTest::newRow("city") << QStringLiteral("berl") << true
                          << QStringList{QStringLiteral("DE"), QStringLiteral("DE/de-3")};
    QTest::newRow("city without manual choice")
        << QStringLiteral("berl") << false << QStringList{QStringLiteral("DE")};
    QTest::newRow("host name") << QStringLiteral("AMS2") << true
                               << QStringList{QStringLiteral("nl"), QStringLiteral("nl/nl-2")};
    QTest::newRow("host") << QStringLiteral("10.0.0.5") << true
                          << QStringList{QStringLiteral("JP"), QStringLiteral("JP/jp-1")};
    QTest::newRow("port") << QStringLiteral(":4012") << true
                          << QStringList{QStringLiteral("nl"), QStringLiteral("nl/nl-2")};
    QTest::newRow("nothing") << QStringLiteral("zzz") << true << QStringList();
}

void TestLocationsModel::search()
{
    QFETCH(QString, query);
    QFETCH(bool, manual);
    QFETCH(QStringList, expected);
    LocationsModel model(nameOf);
    model.setManualChoice(manual);
    model.setCountries(sample());
    model.setQuery(query);
    QCOMPARE(rows(model), expected);
    QCOMPARE(model.noMatches(), expected.isEmpty());
}

void TestLocationsModel::resultsUpdateOnlyTheirRowsOncePerFrame()
{
    LocationsModel model(nameOf);
    LocationPinger pinger(nullptr, {});
    model.setPinger(&pinger);
    model.setManualChoice(true);
    model.setCountries(sample());
    model.toggleExpanded(QStringLiteral("DE"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    pinger.record(QStringLiteral("de-2"), 40);
    pinger.record(QStringLiteral("de-2"), 45);
    QCOMPARE(changed.count(), 0); // not before the frame
    QVERIFY(changed.wait(200));
    QVERIFY(!model.resultsPending());
    QCOMPARE(changed.count(), 2);
    QList<int> touched;
    for (const auto &args : changed)
        touched.append(args.at(0).toModelIndex().row());
    std::sort(touched.begin(), touched.end());
    QCOMPARE(touched, (QList<int>{rowOf(model, QStringLiteral("DE")),
                                  rowOf(model, QStringLiteral("DE/de-2"))}));
    QCOMPARE(model.index(rowOf(model, QStringLiteral("DE/de-2"))).data(LocationsModel::PingRole),
             QVariant(45));
}

void TestLocationsModel::countryChipIsTheBestSuccess()
{
    LocationsModel model(nameOf);
    LocationPinger pinger(nullptr, {});
    model.setPinger(&pinger);
    model.setManualChoice(true);
    model.setCountries(sample());
    model.toggleExpanded(QStringLiteral("DE"));
    model.toggleExpanded(QStringLiteral("nl"));
    pinger.record(QStringLiteral("de-1"), 120);
    pinger.record(QStringLiteral("de-2"), -1);
    pinger.record(QStringLiteral("de-3"), 90);
    pinger.record(QStringLiteral("nl-1"), -1);
    pinger.record(QStringLiteral("nl-2"), -1);
    const auto at = [&](const QString &row, int role) {
        return model.index(rowOf(model, row)).data(role);
    };
    QCOMPARE(at(QStringLiteral("DE"), LocationsModel::PingRole), QVariant(90));
    QCOMPARE(at(QStringLiteral("DE"), LocationsModel::PingLevelRole),
             QVariant(int(LocationsModel::Fair)));
    // Every server failed: no chip on the card, "n/a" on each row.
    QCOMPARE(at(QStringLiteral("nl"), LocationsModel::HasPingRole), QVariant(false));
    QCOMPARE(at(QStringLiteral("nl/nl-1"), LocationsModel::HasPingRole), QVariant(true));
    QCOMPARE(at(QStringLiteral("nl/nl-1"), LocationsModel::PingLevelRole),
             QVariant(int(LocationsModel::Muted)));
    QCOMPARE(at(QStringLiteral("XK"), LocationsModel::HasPingRole), QVariant(false));
}

void TestLocationsModel::checksFollowTheStoredChoice()
{
    LocationsModel model(nameOf);
    model.setManualChoice(true);
    model.setCountries(sample());
    model.toggleExpanded(QStringLiteral("DE"));
    const auto at = [&](const QString &row, int role) {
        return model.index(rowOf(model, row)).data(role).toBool();
    };
    LocationSelection chosen;
    chosen.country = QStringLiteral("DE");
    model.setSelection(chosen);
    QVERIFY(at(QStringLiteral("DE"), LocationsModel::ChosenRole));
    QVERIFY(at(QStringLiteral("DE"), LocationsModel::HighlightedRole));
    QVERIFY(!at(QStringLiteral("DE/de-1"), LocationsModel::ChosenRole));
    chosen.city = QStringLiteral("Frankfurt");
    chosen.server = QStringLiteral("de-2");
    model.setSelection(chosen);
    QVERIFY(!at(QStringLiteral("DE"), LocationsModel::ChosenRole));
    QVERIFY(at(QStringLiteral("DE"), LocationsModel::HighlightedRole));
    QVERIFY(at(QStringLiteral("DE/de-2"), LocationsModel::ChosenRole));
    // Compared exactly as given: "de" is not "DE".
    chosen = LocationSelection();
    chosen.country = QStringLiteral("de");
    model.setSelection(chosen);
    QVERIFY(!at(QStringLiteral("DE"), LocationsModel::HighlightedRole));
}

void TestLocationsModel::favoritesSection()
{
    LocationsModel model(nameOf);
    model.setCountries(sample());
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    const QStringList starred{QStringLiteral("XK"), QStringLiteral("nl/nl-2"),
                              QStringLiteral("FR")};
    model.setFavorites(starred);
    // Without manual choice a starred server is not shown; an unlisted star shows nothing; a
    // starred country is listed once, among the favourites.
    QCOMPARE(rows(model),
             (QStringList{QStringLiteral("Favorites"), QStringLiteral("XK"), QStringLiteral("nl"),
                          QStringLiteral("DE"), QStringLiteral("JP")}));
    QCOMPARE(reset.count(), 0);
    QVERIFY(model.index(1).data(LocationsModel::FavoriteRole).toBool());
    model.setManualChoice(true);
    // Starred servers first, each on its own row with its country's code for the flag.
    QCOMPARE(rows(model), (QStringList{QStringLiteral("Favorites"), QStringLiteral("*nl/nl-2"),
                                       QStringLiteral("XK"), QStringLiteral("nl"),
                                       QStringLiteral("DE"), QStringLiteral("JP")}));
    QVERIFY(model.index(1).data(LocationsModel::FavoriteRole).toBool());
    QCOMPARE(model.index(1).data(LocationsModel::FavoriteKeyRole).toString(),
             QStringLiteral("nl/nl-2"));
    QCOMPARE(model.index(1).data(LocationsModel::NameRole).toString(),
             QStringLiteral("Netherlands"));
    // An open starred country shows its servers under it, once; the other country's starred
    // server does not follow them as if it were one of them.
    model.setFavorites({QStringLiteral("nl"), QStringLiteral("DE/de-2")});
    model.setExpanded(QStringLiteral("nl"), true);
    QCOMPARE(rows(model), (QStringList{QStringLiteral("Favorites"), QStringLiteral("*DE/de-2"),
                                       QStringLiteral("nl"), QStringLiteral("nl/nl-1"),
                                       QStringLiteral("nl/nl-2"), QStringLiteral("DE"),
                                       QStringLiteral("XK"), QStringLiteral("JP")}));
    model.setFavorites(starred);
    model.setExpanded(QStringLiteral("nl"), false);
    model.setQuery(QStringLiteral("pristina"));
    const QStringList xk{QStringLiteral("XK"), QStringLiteral("XK/xk-1"),
                         QStringLiteral("XK/xk-2")};
    QCOMPARE(rows(model), QStringList{QStringLiteral("Favorites")} + xk);
}

void TestLocationsModel::favoritesAreStoredAndGoWithTheSession()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    {
        Locations locations(nullptr, &prefs);
        locations.readSelection();
        locations.setFavorite(QStringLiteral("nl"), true);
        locations.setFavorite(QStringLiteral("DE/de-2"), true);
        locations.setFavorite(QStringLiteral("nl"), true);
    }
    Locations again(nullptr, &prefs);
    again.readSelection();
    QCOMPARE(again.favorites(), (QStringList{QStringLiteral("nl"), QStringLiteral("DE/de-2")}));
    again.setFavorite(QStringLiteral("nl"), false);
    QCOMPARE(again.favorites(), QStringList{QStringLiteral("DE/de-2")});
    again.reset();
    QVERIFY(again.favorites().isEmpty());
    Locations after(nullptr, &prefs);
    after.readSelection();
    QVERIFY(after.favorites().isEmpty());
}

QTEST_GUILESS_MAIN(TestLocationsModel)
#include "tst_locationsmodel.moc"
