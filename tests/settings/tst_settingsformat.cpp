#include "platform/useragent.h"
#include "settings/settingsformat.h"

#include <QTest>

using State = TunnelStates::State;

class TestSettingsFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dnsTile_data();
    void dnsTile();
    void sessionActive_data();
    void sessionActive();
    void choices();
};

void TestSettingsFormat::dnsTile_data()
{
    QTest::addColumn<QString>("upstream");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Cloudflare") << "1.1.1.1:53"
                                << "Cloudflare";
    QTest::newRow("Google") << "8.8.8.8:53"
                            << "Google";
    QTest::newRow("Quad9") << "9.9.9.9:53"
                           << "Quad9";
    QTest::newRow("AdGuard") << "94.140.14.14:53"
                             << "AdGuard";
    QTest::newRow("preset address on another port") << "1.1.1.1:5353"
                                                    << "1.1.1.1:5353";
    QTest::newRow("custom on the default port") << "10.0.0.1:53"
                                                << "10.0.0.1";
    QTest::newRow("custom port kept") << "10.0.0.1:530"
                                      << "10.0.0.1:530";
    QTest::newRow("IPv6 on the default port") << "[2606:4700::1111]:53"
                                              << "2606:4700::1111";
    QTest::newRow("IPv6 with a port") << "[::1]:5353"
                                      << "[::1]:5353";
}

void TestSettingsFormat::dnsTile()
{
    QFETCH(QString, upstream);
    QFETCH(QString, shown);
    QCOMPARE(SettingsFormat::dnsShortName(upstream), shown);
}

void TestSettingsFormat::sessionActive_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("active");
    QTest::newRow("disconnected") << State::Disconnected << false;
    QTest::newRow("connecting") << State::Connecting << true;
    QTest::newRow("connected") << State::Connected << true;
    QTest::newRow("disconnecting") << State::Disconnecting << false;
    QTest::newRow("error") << State::Error << false;
}

void TestSettingsFormat::sessionActive()
{
    QFETCH(State, state);
    QFETCH(bool, active);
    QCOMPARE(SettingsFormat::sessionActive(state), active);
}

void TestSettingsFormat::choices()
{
    const QStringList fingerprints = SettingsFormat::fingerprints();
    QCOMPARE(fingerprints.size(), 14);
    QCOMPARE(fingerprints.first(), QString());
    QCOMPARE(fingerprints.last(), QStringLiteral("edge_106"));
    QCOMPARE(SettingsFormat::dnsPresets(),
             (QStringList{"1.1.1.1:53", "8.8.8.8:53", "9.9.9.9:53", "94.140.14.14:53"}));
    UserAgent::initFrom(QStringLiteral("2.7.1+01e2acc"));
    QCOMPARE(SettingsFormat::shortVersion(), QStringLiteral("2.7.1"));
}

QTEST_GUILESS_MAIN(TestSettingsFormat)
#include "tst_settingsformat.moc"
