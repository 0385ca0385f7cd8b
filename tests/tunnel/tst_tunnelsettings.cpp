// The stored tunnel settings: defaults, stored values, migration and their setters.
#include "tunnelfixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>

class TestTunnelSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshInstallation();
    void storedValuesAndIndex_data();
    void storedValuesAndIndex();
    void dnsMigrationFromActiveConfig();
    void setterEffects();
    void settingCoreCallHasALimit();
    void autostartRefusedIsUndone();
    void autostartRefusalKeepsTheConnectionError();
    void dnsEntry_data();
    void dnsEntry();
    void dnsRefusedByRunningSession();
};

void TestTunnelSettings::freshInstallation()
{
    TunnelFixture f;
    Tunnel &p = *f.tunnel;
    QVERIFY(!p.settings()->desktopVpnEnabled()); // before loading
    QVERIFY(p.settings()->disableIPv6());
    QVERIFY(awaitOp(p.loadConfig()));
    QVERIFY(p.servers()->isLoaded());
    QVERIFY(p.settings()->desktopVpnEnabled());
    QVERIFY(p.settings()->disableIPv6());
    QCOMPARE(p.settings()->dnsUpstream(), QStringLiteral("1.1.1.1:53"));
    QCOMPARE(p.servers()->activeIndex(), -1);
    QCOMPARE(p.servers()->configCount(), 0);
    QVERIFY(!p.settings()->killSwitch() && !p.settings()->autoConnect() &&
            !p.settings()->systemKillSwitch());
    QVERIFY(!f.prefs.contains(QStringLiteral("saved_configs")));
}

void TestTunnelSettings::storedValuesAndIndex_data()
{
    QTest::addColumn<int>("configs");
    QTest::addColumn<qint64>("stored"); // -2: absent
    QTest::addColumn<int>("active");
    QTest::newRow("index 5 with two configurations") << 2 << qint64(5) << 0;
    QTest::newRow("index 1 kept") << 2 << qint64(1) << 1;
    QTest::newRow("absent with entries") << 2 << qint64(-2) << 0;
    QTest::newRow("a stored -1 stays") << 2 << qint64(-1) << -1;
    QTest::newRow("empty list") << 0 << qint64(3) << -1;
}

void TestTunnelSettings::storedValuesAndIndex()
{
    QFETCH(int, configs);
    QFETCH(qint64, stored);
    QFETCH(int, active);
    TunnelFixture f;
    if (stored != -2)
        f.prefs.setInteger(QStringLiteral("active_config_index"), stored);
    f.prefs.setBoolean(QStringLiteral("kill_switch"), true);
    f.prefs.setBoolean(QStringLiteral("disable_ipv6"), false);
    f.prefs.setText(QStringLiteral("tls_fingerprint_override"), QStringLiteral("firefox"));
    QList<TunnelConfig> list;
    for (int i = 0; i < configs; ++i)
        list << TunnelFixture::config(h(i));
    QVERIFY(f.loadWith(list));
    QCOMPARE(f.tunnel->servers()->activeIndex(), active);
    QCOMPARE(f.tunnel->servers()->configCount(), configs);
    QVERIFY(f.tunnel->settings()->killSwitch());
    QVERIFY(!f.tunnel->settings()->disableIPv6());
    QCOMPARE(f.tunnel->settings()->tlsFingerprintOverride(), QStringLiteral("firefox"));
    QVERIFY(!f.tunnel->settings()->desktopVpnEnabled()); // stored off by the fixture
}

void TestTunnelSettings::dnsMigrationFromActiveConfig()
{
    TunnelFixture f;
    TunnelConfig::Fields custom = TunnelFixture::config(h(2)).fields();
    custom.dnsUpstream = QStringLiteral("9.9.9.9:53");
    f.prefs.setInteger(QStringLiteral("active_config_index"), 1);
    QVERIFY(f.loadWith({TunnelFixture::config(h(1)), TunnelConfig(custom)}));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), QStringLiteral("9.9.9.9:53"));
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), QStringLiteral("9.9.9.9:53"));
}

void TestTunnelSettings::setterEffects()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    Tunnel &p = *f.tunnel;
    NotifyCount spy(p.settings());
    QVERIFY(awaitOp(p.settings()->setTlsFingerprintOverride(QStringLiteral("safari"))));
    QCOMPARE(f.prefs.text(QStringLiteral("tls_fingerprint_override")), QStringLiteral("safari"));
    QVERIFY(awaitOp(p.settings()->setTlsFingerprintOverride(QString())));
    QVERIFY(!f.prefs.contains(QStringLiteral("tls_fingerprint_override")));
    QVERIFY(awaitOp(p.settings()->setDisableIPv6(false)));
    QVERIFY(awaitOp(p.settings()->setSystemKillSwitch(true)));
    QVERIFY(awaitOp(p.settings()->setAutoConnect(true)));
    p.settings()->setDesktopVpnEnabled(true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("disable_ipv6")), false);
    QCOMPARE(f.prefs.boolean(QStringLiteral("system_kill_switch")), true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("auto_connect")), true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("desktop_vpn")), true);
    QVERIFY(spy.count() >= 6);

    // On a running session the kill switch and DNS go to the core at once.
    p.settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(p.controller()->connect()));
    f.setFaults({{"kill_switch_error", "no rights"}});
    QVERIFY(awaitOp(p.settings()->setKillSwitch(true)));
    QVERIFY(p.settings()->killSwitch());
    QTRY_VERIFY(p.statistics()->killSwitchUnarmed());
    QVERIFY(awaitOp(p.settings()->setDnsUpstream(QStringLiteral("9.9.9.9:53"))));
    QFile coreLog(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    QVERIFY(coreLog.open(QIODevice::ReadOnly));
    QVERIFY(coreLog.readAll().contains("DNS upstream set to 9.9.9.9:53"));
}

void TestTunnelSettings::settingCoreCallHasALimit()
{
    KorvanBridgeSettings limits = TunnelFixture::shortLimits();
    limits.killSwitchLimit = 300ms;
    TunnelFixture f(TunnelFixture::shortSettings(), limits);
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    Tunnel &p = *f.tunnel;
    p.settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(p.controller()->connect()));
    // A core that does not answer fails the change at the limit instead of holding it.
    f.setFaults({{"kill_switch_delay_ms", 3000}});
    const TunnelOperation change = p.settings()->setKillSwitch(true);
    QString failure;
    try {
        QVERIFY(awaitOp(change, 2500));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    QCOMPARE(failure, QStringLiteral("TIMEOUT: setKillSwitch did not return in 300ms"));
    QVERIFY(p.settings()->killSwitch());
    QCOMPARE(f.prefs.boolean(QStringLiteral("kill_switch")), true);
}

void TestTunnelSettings::autostartRefusedIsUndone()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    f.setFaults({{"autostart_error", "access denied"}});
    // The caller gets the core's text to show as the switch flips back.
    QCOMPARE(failureOf(f.tunnel->settings()->setAutostart(true)), QStringLiteral("access denied"));
    QVERIFY(!f.tunnel->settings()->autostart());
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("access denied"));
    QCOMPARE(f.tunnel->controller()->state(), TunnelController::TunnelState::Disconnected);
    QVERIFY(!f.prefs.contains(QStringLiteral("autostart")));

    f.setFaults({});
    QVERIFY(awaitOp(f.tunnel->settings()->setAutostart(true)));
    QVERIFY(f.tunnel->settings()->autostart());
    QCOMPARE(f.prefs.boolean(QStringLiteral("autostart")), true);
    // The registration itself wins over the stored value at the next start.
    QVERIFY(awaitOp(f.tunnel->settings()->setAutostart(false)));
    f.prefs.setBoolean(QStringLiteral("autostart"), true);
    Tunnel again(&f.bridge, &f.prefs, &f.sealer, TunnelFixture::shortSettings(), &f.clock);
    QVERIFY(awaitOp(again.loadConfig()));
    QTRY_VERIFY(!again.settings()->autostart());
}

// A connection that failed keeps its error line; the refusal goes to the caller alone.
void TestTunnelSettings::autostartRefusalKeepsTheConnectionError()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    f.setFaults({{"start_error", "handshake failed"}});
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    QCOMPARE(f.tunnel->controller()->state(), TunnelController::TunnelState::Error);
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("handshake failed"));
    f.setFaults({{"autostart_error", "access denied"}});
    QCOMPARE(failureOf(f.tunnel->settings()->setAutostart(true)), QStringLiteral("access denied"));
    QVERIFY(!f.tunnel->settings()->autostart());
    QCOMPARE(f.tunnel->controller()->lastError(), QStringLiteral("handshake failed"));
}

void TestTunnelSettings::dnsEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: the earlier value stays
    QTest::addColumn<bool>("refused");
    QTest::newRow("IPv4 gets the default port") << "9.9.9.9"
                                                << "9.9.9.9:53" << false;
    QTest::newRow("IPv4 with a port kept") << "10.0.0.1:530"
                                           << "10.0.0.1:530" << false;
    QTest::newRow("preset") << "94.140.14.14:53"
                            << "94.140.14.14:53" << false;
    QTest::newRow("blank") << ""
                           << "" << false;
    QTest::newRow("only spaces") << "   "
                                 << "" << false;
    QTest::newRow("bare IPv6") << "2606:4700::1111"
                               << "[2606:4700::1111]:53" << false;
    QTest::newRow("bracketed IPv6 with a port") << "[::1]:5353"
                                                << "[::1]:5353" << false;
    QTest::newRow("three parts") << "1.1.1"
                                 << "" << true;
    QTest::newRow("octet over 255") << "999.1.1.1"
                                    << "" << true;
    QTest::newRow("port 0") << "1.1.1.1:0"
                            << "" << true;
    QTest::newRow("port too high") << "1.1.1.1:70000"
                                   << "" << true;
    QTest::newRow("host name") << "dns.example"
                               << "" << true;
}

void TestTunnelSettings::dnsEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    const QString before = QStringLiteral("8.8.8.8:53");
    QVERIFY(awaitOp(f.tunnel->settings()->setDnsUpstream(before)));
    const QString expected = stored.isEmpty() ? before : stored;

    // Connected, so an accepted value also reaches the core; a refused one never does.
    f.tunnel->settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    const QString failure = failureOf(f.tunnel->settings()->setDnsUpstream(typed));
    QCOMPARE(failure.isEmpty(), !refused);
    if (refused)
        QCOMPARE(failure, QStringLiteral("invalid_dns_upstream"));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), expected);
    QCOMPARE(f.prefs.text(QStringLiteral("dns_upstream")), expected);
    QFile coreLog(f.m_env.localAppData() + QStringLiteral("/korvan/korvan.log"));
    QVERIFY(coreLog.open(QIODevice::ReadOnly));
    const QByteArray log = coreLog.readAll();
    if (!stored.isEmpty())
        QVERIFY(log.contains("DNS upstream set to " + stored.toUtf8()));
    if (refused)
        QVERIFY(!log.contains("DNS upstream set to " + typed.trimmed().toUtf8() + "\n"));
}

// The core's refusal is the caller's failure, and the value in force stays the one before.
void TestTunnelSettings::dnsRefusedByRunningSession()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(h(1))}));
    f.tunnel->settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    f.setFaults({{"dns_error", "resolver busy"}});
    QCOMPARE(failureOf(f.tunnel->settings()->setDnsUpstream(QStringLiteral("9.9.9.9"))),
             QStringLiteral("resolver busy"));
    QCOMPARE(f.tunnel->settings()->dnsUpstream(), QStringLiteral("1.1.1.1:53"));
    QVERIFY(!f.prefs.contains(QStringLiteral("dns_upstream")));
}

QTEST_GUILESS_MAIN(TestTunnelSettings)
#include "tst_tunnelsettings.moc"
