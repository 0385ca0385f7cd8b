#include "app/connectformat.h"

#include <QTest>

// The connect screen's display rules.
class TestConnectFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
    enum { Disconnected, Connecting, Connected, Disconnecting, Error };
    QTest::addColumn<bool>("unarmed");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<int>("banner");
    const int none = ConnectFormat::NoBanner, unarmed = ConnectFormat::UnarmedBanner,
              active = ConnectFormat::ActiveBanner;
    QTest::newRow("unarmed while connected") << true << true << int(Connected) << false << unarmed;
    QTest::newRow("unarmed while off") << true << true << int(Disconnected) << true << unarmed;
    QTest::newRow("armed session failed") << false << true << int(Error) << true << active;
    QTest::newRow("armed session stopping")
        << false << true << int(Disconnecting) << true << active;
    QTest::newRow("armed, connecting") << false << true << int(Connecting) << true << none;
    QTest::newRow("armed, connected") << false << true << int(Connected) << true << none;
    // The setting alone blocks nothing: proxy mode, or no session since the last start.
    QTest::newRow("setting on, nothing armed")
        << false << true << int(Disconnected) << false << none;
    QTest::newRow("setting on, proxy error") << false << true << int(Error) << false << none;
    QTest::newRow("setting off") << false << false << int(Disconnected) << true << none;
}

void TestConnectFormat::killSwitchBanner()
{
    QFETCH(bool, unarmed);
    QFETCH(bool, setting);
    QFETCH(int, state);
    QFETCH(bool, blocking);
    QFETCH(int, banner);
    QCOMPARE(int(ConnectFormat::killSwitchBanner(unarmed, setting, state, blocking)), banner);
}

QTEST_APPLESS_MAIN(TestConnectFormat)
#include "tst_connectformat.moc"
