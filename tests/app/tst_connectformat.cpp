#include "app/connectformat.h"
#include "l10n/messages.h"

#include <QTest>

using State = TunnelStates::State;

// The connect screen's display rules.
class TestConnectFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateRules_data();
    void stateRules();
    void serverCard_data();
    void serverCard();
    void connectionBar_data();
    void connectionBar();
    void takenListenPort_data();
    void takenListenPort();
    void bytes_data();
    void bytes();
    void uptime_data();
    void uptime();
    void traffic();
    void ping_data();
    void ping();
    void host_data();
    void host();
    void logsRow_data();
    void logsRow();
    void killSwitchBanner_data();
    void killSwitchBanner();
};

void TestConnectFormat::stateRules_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("hasConfig");
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("errorLine");
    const QString none, failure = QStringLiteral("tls handshake failed");
    QTest::newRow("off") << State::Disconnected << true << none << "notConnected"
                         << "cnConnect" << false << false;
    QTest::newRow("off without a configuration")
        << State::Disconnected << false << none << "notConnected"
        << "cnChooseLocation" << false << false;
    QTest::newRow("starting cancels") << State::Connecting << true << none << "connecting"
                                      << "cancel" << true << false;
    QTest::newRow("connected stops") << State::Connected << true << none << "connected"
                                     << "disconnect" << false << false;
    // A press while stopping connects again once the stop is done.
    QTest::newRow("stopping") << State::Disconnecting << true << none << "disconnecting"
                              << "cnConnect" << true << false;
    QTest::newRow("failed with a text") << State::Error << true << failure << "error"
                                        << "cnConnect" << false << true;
    QTest::newRow("failed without a text") << State::Error << true << none << "error"
                                           << "cnConnect" << false << false;
    // An old failure's text stays with the controller; it shows only in the error state.
    QTest::newRow("old text while off") << State::Disconnected << true << failure << "notConnected"
                                        << "cnConnect" << false << false;
    QTest::newRow("configuration gone while connected")
        << State::Connected << false << none << "connected"
        << "cnChooseLocation" << false << false;
}

void TestConnectFormat::stateRules()
{
    QFETCH(State, state);
    QFETCH(bool, hasConfig);
    QFETCH(QString, lastError);
    QTEST(ConnectFormat::statusKey(state), "status");
    QTEST(ConnectFormat::powerActionKey(state, hasConfig), "action");
    QTEST(ConnectFormat::powerBusy(state), "busy");
    QTEST(ConnectFormat::errorLineShown(state, lastError), "errorLine");
    // A key the catalogue lacks reaches the screen, and a screen reader, as the bare key.
    for (const QString &key :
         {ConnectFormat::statusKey(state), ConnectFormat::powerActionKey(state, hasConfig)})
        QVERIFY2(std::any_of(Messages::ids().begin(), Messages::ids().end(),
                             [&](const char *id) { return key == QLatin1String(id); }),
                 qPrintable(key));
}

void TestConnectFormat::serverCard_data()
{
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("region");
    QTest::newRow("listed with a city") << "de"
                                        << "Berlin"
                                        << "de1.korvan.test:443"
                                        << "de · de1.korvan.test"
                                        << "DE · Berlin";
    QTest::newRow("listed without a city") << "NL" << QString() << "[2001:db8::1]:443"
                                           << "NL · [2001:db8::1]"
                                           << "NL";
    // Outside the list the chip names the SNI host, and a city alone means nothing.
    QTest::newRow("not listed") << QString() << "Berlin"
                                << "127.0.0.1:8443"
                                << "127.0.0.1"
                                << "cdn.korvan.test";
}

void TestConnectFormat::serverCard()
{
    QFETCH(QString, countryCode);
    QFETCH(QString, city);
    QFETCH(QString, server);
    QTEST(ConnectFormat::exitText(countryCode, server), "exit");
    QTEST(ConnectFormat::region(countryCode, city, QStringLiteral("cdn.korvan.test")), "region");
}

void TestConnectFormat::connectionBar_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("errorKey");
    QTest::addColumn<int>("action");
    const QString none;
    QTest::newRow("off") << State::Disconnected << none << false << "error"
                         << int(ConnectFormat::NoBarAction);
    QTest::newRow("connected") << State::Connected << none << false << "error"
                               << int(ConnectFormat::NoBarAction);
    QTest::newRow("starting") << State::Connecting << none << true << "error"
                              << int(ConnectFormat::CancelAction);
    QTest::newRow("stopping") << State::Disconnecting << none << true << "error"
                              << int(ConnectFormat::NoBarAction);
    QTest::newRow("failed, the core's text") << State::Error << "tls handshake failed" << true
                                             << QString() << int(ConnectFormat::RetryAction);
    QTest::newRow("failed, no permission")
        << State::Error << "no_network_permission" << true << "noNetworkPermission"
        << int(ConnectFormat::RetryAction);
    QTest::newRow("failed, biometrics cancelled")
        << State::Error << "biometric_required_canceled" << true << "biometricRequiredCanceled"
        << int(ConnectFormat::RetryAction);
}

void TestConnectFormat::connectionBar()
{
    QFETCH(State, state);
    QFETCH(QString, lastError);
    QTEST(ConnectFormat::barShown(state), "shown");
    QTEST(ConnectFormat::barErrorKey(lastError), "errorKey");
    QTEST(int(ConnectFormat::barAction(state)), "action");
}

void TestConnectFormat::takenListenPort_data()
{
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<int>("port");
    QTest::newRow("the core's refusal")
        << "listen address 127.0.0.1:10800 is already in use" << 10800;
    QTest::newRow("an IPv6 listener") << "listen address [::1]:1080 is already in use" << 1080;
    QTest::newRow("the highest port")
        << "listen address 127.0.0.1:65535 is already in use" << 65535;
    QTest::newRow("no such port") << "listen address 127.0.0.1:65536 is already in use" << 0;
    QTest::newRow("another listen failure")
        << "cannot listen on 127.0.0.1:10800: Permission denied" << 0;
    QTest::newRow("a remote address in use")
        << "connect to 203.0.113.5:443 failed: address already in use" << 0;
    QTest::newRow("the client's own text") << "No server selected" << 0;
    QTest::newRow("none") << QString() << 0;
}

void TestConnectFormat::takenListenPort()
{
    QFETCH(QString, lastError);
    QTEST(ConnectFormat::takenListenPort(lastError), "port");
}

void TestConnectFormat::bytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("just below a kilobyte") << qint64(1023) << "1023 B";
    QTest::newRow("one kilobyte") << qint64(1024) << "1.0 KB";
    QTest::newRow("just below a megabyte") << qint64(1048575) << "1024.0 KB";
    QTest::newRow("one megabyte") << qint64(1048576) << "1.0 MB";
    QTest::newRow("just below a gigabyte") << qint64(1073741823) << "1024.0 MB";
    QTest::newRow("one gigabyte") << qint64(1073741824) << "1.00 GB";
    QTest::newRow("terabytes stay gigabytes")
        << qint64(5) * 1024 * 1024 * 1024 * 1024 << "5120.00 GB";
}

void TestConnectFormat::bytes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ConnectFormat::formatBytes(bytes), text);
}

void TestConnectFormat::uptime_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("just connected") << true << qint64(0) << "00:00:00";
    QTest::newRow("minutes and seconds") << true << qint64(65) << "00:01:05";
    QTest::newRow("past a day") << true << qint64(25 * 3600 + 7) << "25:00:07";
    QTest::newRow("100 hours") << true << qint64(100 * 3600) << "100:00:00";
    QTest::newRow("clock stepped back") << true << qint64(-5) << "00:00:00";
    QTest::newRow("not connected") << false << qint64(65) << "--:--:--";
}

void TestConnectFormat::uptime()
{
    QFETCH(bool, connected);
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const QDateTime start(QDate(2026, 3, 1), QTime(12, 0));
    QCOMPARE(ConnectFormat::uptime(connected, start, start.addSecs(seconds)), text);
    if (connected)
        QCOMPARE(ConnectFormat::uptime(true, QDateTime(), start), QStringLiteral("--:--:--"));
}

void TestConnectFormat::traffic()
{
    QCOMPARE(ConnectFormat::transport(QStringLiteral("quic"), QStringLiteral("tcp")),
             QStringLiteral("quic"));
    QCOMPARE(ConnectFormat::transport(QString(), QStringLiteral("tcp")), QStringLiteral("tcp"));
    QCOMPARE(ConnectFormat::traffic(true, true, 1024, 1073741824),
             QStringLiteral("↑ 1.0 KB     ↓ 1.00 GB"));
    QCOMPARE(ConnectFormat::traffic(true, false, 1024, 1024), QStringLiteral("↑ —     ↓ —"));
    QCOMPARE(ConnectFormat::traffic(false, true, 1024, 1024), QStringLiteral("↑ —     ↓ —"));
}

void TestConnectFormat::ping_data()
{
    QTest::addColumn<bool>("measured");
    QTest::addColumn<int>("latency");
    QTest::addColumn<int>("level");
    QTest::newRow("no measurement yet") << false << 0 << int(ConnectFormat::PingPending);
    QTest::newRow("1 ms") << true << 1 << int(ConnectFormat::PingGood);
    QTest::newRow("199 ms green") << true << 199 << int(ConnectFormat::PingGood);
    QTest::newRow("200 ms amber") << true << 200 << int(ConnectFormat::PingSlow);
    QTest::newRow("failed") << true << -1 << int(ConnectFormat::PingFailed);
    QTest::newRow("zero") << true << 0 << int(ConnectFormat::PingFailed);
}

void TestConnectFormat::ping()
{
    QFETCH(bool, measured);
    QFETCH(int, latency);
    QFETCH(int, level);
    QCOMPARE(int(ConnectFormat::pingLevel(measured, latency)), level);
}

void TestConnectFormat::host_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host");
    QTest::newRow("name and port") << "de1.korvan.test:443"
                                   << "de1.korvan.test";
    QTest::newRow("address and port") << "127.0.0.1:8443"
                                      << "127.0.0.1";
    QTest::newRow("no port") << "de1.korvan.test"
                             << "de1.korvan.test";
    QTest::newRow("bracketed IPv6") << "[2001:db8::1]:443"
                                    << "[2001:db8::1]";
}

void TestConnectFormat::host()
{
    QFETCH(QString, server);
    QFETCH(QString, host);
    QCOMPARE(ConnectFormat::hostOf(server), host);
}

void TestConnectFormat::logsRow_data()
{
    QTest::addColumn<bool>("matched");
    QTest::addColumn<bool>("trafficLog");
    QTest::addColumn<int>("row");
    QTest::newRow("listed, no log") << true << false << int(ConnectFormat::LogsOff);
    QTest::newRow("listed, keeps a log") << true << true << int(ConnectFormat::LogsKept);
    // A server the list does not know gets no claim at all.
    QTest::newRow("not listed") << false << false << int(ConnectFormat::LogsHidden);
}

void TestConnectFormat::logsRow()
{
    QFETCH(bool, matched);
    QFETCH(bool, trafficLog);
    QFETCH(int, row);
    QCOMPARE(int(ConnectFormat::logsRow(matched, trafficLog)), row);
}

void TestConnectFormat::killSwitchBanner_data()
{
    QTest::addColumn<bool>("unarmed");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<int>("banner");
    const int none = ConnectFormat::NoBanner, unarmed = ConnectFormat::UnarmedBanner,
              active = ConnectFormat::ActiveBanner;
    QTest::newRow("unarmed while connected")
        << true << true << State::Connected << false << unarmed;
    QTest::newRow("unarmed while off") << true << true << State::Disconnected << true << unarmed;
    QTest::newRow("armed session failed") << false << true << State::Error << true << active;
    QTest::newRow("armed session stopping")
        << false << true << State::Disconnecting << true << active;
    QTest::newRow("armed, connecting") << false << true << State::Connecting << true << none;
    QTest::newRow("armed, connected") << false << true << State::Connected << true << none;
    // The setting alone blocks nothing: proxy mode, or no session since the last start.
    QTest::newRow("setting on, nothing armed")
        << false << true << State::Disconnected << false << none;
    QTest::newRow("setting on, proxy error") << false << true << State::Error << false << none;
    QTest::newRow("setting off") << false << false << State::Disconnected << true << none;
}

void TestConnectFormat::killSwitchBanner()
{
    QFETCH(bool, unarmed);
    QFETCH(bool, setting);
    QFETCH(State, state);
    QFETCH(bool, blocking);
    QFETCH(int, banner);
    QCOMPARE(int(ConnectFormat::killSwitchBanner(unarmed, setting, state, blocking)), banner);
}

QTEST_APPLESS_MAIN(TestConnectFormat)
#include "tst_connectformat.moc"
