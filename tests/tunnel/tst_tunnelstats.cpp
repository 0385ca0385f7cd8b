// A running session's statistics: their notifications, stream errors and the traffic-blocked
// flag.
#include "controllerfixture.h"

class TestTunnelStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statisticsTickNotifiesOnlyTheStatistics();
    void statsStreamErrorsAreReported();
    void trafficBlockedFollowsTheSessionMode_data();
    void trafficBlockedFollowsTheSessionMode();
};

// A statistics tick notifies the statistics holder alone: what binds to the state, the settings
// or the list is not evaluated again every second.
void TestTunnelStats::statisticsTickNotifiesOnlyTheStatistics()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    ServerList *servers = f.tunnel->servers();
    // The measurement after loading is over: its results are list notifications of their own.
    QTRY_VERIFY(!servers->latencies().isEmpty() && !servers->isPinging());
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());

    NotifyCount controller(f.tunnel->controller());
    NotifyCount settings(f.tunnel->settings());
    NotifyCount list(servers);
    QSignalSpy ticks(f.tunnel->statistics(), &TunnelStatistics::statsChanged);
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(controller.count(), 0);
    QCOMPARE(settings.count(), 0);
    QCOMPARE(list.count(), 0);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);
}

// A failing statistics call is written once per run of failures, and the stream goes on.
void TestTunnelStats::statsStreamErrorsAreReported()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}));
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    const QByteArray line = "[tunnel_provider] stats stream error: ";
    f.setFaults({{"stats_override", "not json"}});
    QTRY_COMPARE(f.countInLog(line), 1);
    const int polls = f.bridge.statsStream()->polls();
    QTRY_VERIFY(f.bridge.statsStream()->polls() >= polls + 4);
    QCOMPARE(f.countInLog(line), 1);
    QCOMPARE(f.tunnel->controller()->state(), State::Connected);

    f.setFaults(statsOverride(true, "connected"));
    QTRY_COMPARE(f.tunnel->statistics()->statsMap().value(QStringLiteral("bytesDown")).toLongLong(),
                 20);
    f.setFaults({{"stats_override", R"({"bytes_up":"many"})"}});
    QTRY_COMPARE(f.countInLog(line), 2);
    QVERIFY(f.tunnel->controller()->statsSubscribed());
}

void TestTunnelStats::trafficBlockedFollowsTheSessionMode_data()
{
    QTest::addColumn<bool>("systemWide");
    QTest::newRow("system-wide session") << true;
    QTest::newRow("proxy session") << false;
}

// Only a system-wide session blocks traffic with its kill switch; the mode setting changed
// while that session runs does not change what it is.
void TestTunnelStats::trafficBlockedFollowsTheSessionMode()
{
    QFETCH(bool, systemWide);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(server)}, systemWide));
    QVERIFY(!f.tunnel->statistics()->trafficBlocked());
    QJsonObject armed{{"bytes_up", 1},
                      {"connected", true},
                      {"conn_state", "connected"},
                      {"kill_switch", true},
                      {"kill_switch_armed", true}};
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QTRY_VERIFY(f.tunnel->statistics()->hasStats());
    QCOMPARE(f.tunnel->statistics()->sessionSystemWide(), systemWide);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    f.tunnel->settings()->setDesktopVpnEnabled(!systemWide);
    QCOMPARE(f.tunnel->statistics()->sessionSystemWide(), systemWide);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    // The session dies with its kill switch still armed: still the same session's mode.
    armed.insert(QStringLiteral("connected"), false);
    armed.insert(QStringLiteral("conn_state"), QStringLiteral("disconnected"));
    f.setFaults({{"stats_override",
                  QString::fromUtf8(QJsonDocument(armed).toJson(QJsonDocument::Compact))}});
    QTRY_COMPARE(f.tunnel->controller()->state(), State::Error);
    QCOMPARE(f.tunnel->statistics()->trafficBlocked(), systemWide);

    // Without statistics nothing is reported, whatever the mode.
    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->controller()->disconnect()));
    QVERIFY(!f.tunnel->statistics()->trafficBlocked());
}

QTEST_GUILESS_MAIN(TestTunnelStats)
#include "tst_tunnelstats.moc"
