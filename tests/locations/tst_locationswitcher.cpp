// Location changes through the root's switcher, against the real dev server and stand-in core.
#include "app/rootfixture.h"

#include "account/accountconfig.h"
#include "account/locations.h"
#include "locations/locationswitcher.h"
#include "tunnel/serverlist.h"
#include "tunnel/stdoutcapture.h"
#include "tunnel/tunnelcontroller.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace std::chrono_literals;
using State = TunnelController::TunnelState;

namespace {

LocationSelection country(const QString &code)
{
    LocationSelection s;
    s.country = code;
    return s;
}

// Signed in, the issued configuration installed and connected.
bool connectedOnManaged(RootFixture &f)
{
    if (!f.signIn())
        return false;
    if (!QTest::qWaitFor([&] { return hasManagedConfig(f.tunnel()); }, 10000))
        return false;
    return awaitOp(f.tunnel()->controller()->connect(), 10000) &&
           f.tunnel()->controller()->state() == State::Connected;
}

QStringList documentHosts(RootFixture &f)
{
    QStringList hosts;
    const QJsonArray nodes =
        f.account()->config()->documentObject().value(QStringLiteral("nodes")).toArray();
    for (const QJsonValue &node : nodes)
        hosts.append(node.toObject().value(QStringLiteral("host")).toString());
    return hosts;
}

QStringList documentCountries(RootFixture &f)
{
    QStringList codes;
    const QJsonArray nodes =
        f.account()->config()->documentObject().value(QStringLiteral("nodes")).toArray();
    for (const QJsonValue &node : nodes)
        codes.append(node.toObject().value(QStringLiteral("country")).toString());
    codes.removeDuplicates();
    return codes;
}

bool settled(LocationSwitcher *switcher)
{
    return QTest::qWaitFor([switcher] { return !switcher->busy(); }, 20000);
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

} // namespace

class TestLocationSwitcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(coreLibrary()->init()); }
    void whileDisconnectedOnlyStores();
    void whileConnectedMovesTheSession_data();
    void whileConnectedMovesTheSession();
    void failedRefreshKeepsTheSession();
    void twoQuickChoicesEndOnTheSecond();
    // Last: the session it leaves in its core copy holds the issued configuration's port.
    void failedStopLeavesTheSwitcherUsable();
};

void TestLocationSwitcher::whileDisconnectedOnlyStores()
{
    RootFixture f;
    QVERIFY(f.signIn());
    LocationSwitcher *switcher = f.app->locationSwitcher();
    QSignalSpy told(switcher, &LocationSwitcher::appliesOnConnect);
    QSignalSpy states(f.tunnel()->controller(), &TunnelController::stateChanged);
    LocationSelection withEntry = country(QStringLiteral("nl"));
    withEntry.entryCountry = QStringLiteral("DE");
    switcher->apply(withEntry, QStringLiteral("nl"));
    QVERIFY(settled(switcher));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("nl"));
    QCOMPARE(f.account()->locations()->selection(), country(QStringLiteral("nl")));
    QCOMPARE(states.count(), 0);
}

void TestLocationSwitcher::whileConnectedMovesTheSession_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::newRow("a country") << QString() << QStringLiteral("JP");
    QTest::newRow("auto") << QStringLiteral("JP") << QString();
}

void TestLocationSwitcher::whileConnectedMovesTheSession()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    RootFixture f;
    if (!first.isEmpty())
        f.account()->locations()->setSelection(country(first));
    QVERIFY(connectedOnManaged(f));
    const QStringList onlyJapan{QStringLiteral("JP")};
    QCOMPARE(documentCountries(f) == onlyJapan, !first.isEmpty());
    LocationSwitcher *switcher = f.app->locationSwitcher();
    QSignalSpy told(switcher, &LocationSwitcher::appliesOnConnect);
    StdoutCapture printed;
    switcher->apply(then.isEmpty() ? LocationSelection() : country(then),
                    then.isEmpty() ? QStringLiteral("Auto") : then);
    QVERIFY(settled(switcher));
    const QString started = lastStartedServer(printed.finish());
    QCOMPARE(told.count(), 0);
    QCOMPARE(f.tunnel()->controller()->state(), State::Connected);
    QCOMPARE(documentCountries(f) == onlyJapan, !then.isEmpty());
    QVERIFY2(documentHosts(f).contains(started), qPrintable(started));
}

void TestLocationSwitcher::failedRefreshKeepsTheSession()
{
    RootFixture f;
    QVERIFY(connectedOnManaged(f));
    const QString before = f.tunnel()->servers()->activeServer();
    f.server.fault({{QStringLiteral("path"), QStringLiteral("/api/v1/me/config")},
                    {QStringLiteral("kind"), QStringLiteral("status")},
                    {QStringLiteral("status"), 503},
                    {QStringLiteral("count"), 5}});
    LocationSwitcher *switcher = f.app->locationSwitcher();
    QSignalSpy told(switcher, &LocationSwitcher::appliesOnConnect);
    QSignalSpy states(f.tunnel()->controller(), &TunnelController::stateChanged);
    switcher->apply(country(QStringLiteral("JP")), QStringLiteral("JP"));
    QVERIFY(settled(switcher));
    QCOMPARE(told.count(), 1);
    QCOMPARE(states.count(), 0); // no stop was sent
    QCOMPARE(f.tunnel()->servers()->activeServer(), before);
    f.server.clearFaults();
}

void TestLocationSwitcher::twoQuickChoicesEndOnTheSecond()
{
    RootFixture f;
    QVERIFY(connectedOnManaged(f));
    LocationSwitcher *switcher = f.app->locationSwitcher();
    QSignalSpy told(switcher, &LocationSwitcher::appliesOnConnect);
    StdoutCapture printed;
    switcher->apply(country(QStringLiteral("JP")), QStringLiteral("JP"));
    // The second choice lands while the first one's reconnect is stopping the session.
    QVERIFY(QTest::qWaitFor([&] { return f.tunnel()->controller()->state() != State::Connected; },
                            10000));
    switcher->apply(country(QStringLiteral("SG")), QStringLiteral("SG"));
    QVERIFY(settled(switcher));
    QCOMPARE(told.count(), 0);
    QVERIFY(QTest::qWaitFor([&] { return f.tunnel()->controller()->state() == State::Connected; },
                            10000));
    QCOMPARE(documentCountries(f), QStringList{QStringLiteral("SG")});
    const QString started = lastStartedServer(printed.finish());
    QVERIFY2(documentHosts(f).contains(started), qPrintable(started));
    QCOMPARE(f.account()->locations()->selection(), country(QStringLiteral("SG")));
}

// A core that cannot stop fails the reconnect; the switcher is free again afterwards and the
// next choice is stored.
void TestLocationSwitcher::failedStopLeavesTheSwitcherUsable()
{
    auto noStop = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_NOSTOP_LIBRARY));
    RootFixture f(std::chrono::seconds(2), false, noStop);
    QVERIFY(connectedOnManaged(f));
    LocationSwitcher *switcher = f.app->locationSwitcher();
    switcher->apply(country(QStringLiteral("JP")), QStringLiteral("JP"));
    QVERIFY(settled(switcher));
    QVERIFY(!switcher->busy());

    switcher->apply(country(QStringLiteral("SG")), QStringLiteral("SG"));
    QVERIFY(settled(switcher));
    QCOMPARE(f.account()->locations()->selection(), country(QStringLiteral("SG")));
}

QTEST_GUILESS_MAIN(TestLocationSwitcher)
#include "tst_locationswitcher.moc"
