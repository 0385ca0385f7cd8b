#include "support/manualclock.h"
#include "support/privatebus.h"
#include "support/testenvironment.h"
#include "tunnel/nativesystemevents.h"
#include "tunnel/systemeventservice.h"

#include "platform/clientlog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Event = SystemEventService::SystemEvent;
Q_DECLARE_METATYPE(SystemEventService::SystemEvent)

namespace {
QList<Event> events(const QSignalSpy &spy)
{
    QList<Event> out;
    for (const auto &args : spy)
        out.append(args.at(0).value<Event>());
    return out;
}

QByteArray clientLogText()
{
    clientLogFlush();
    QFile f(*clientLogPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SystemEventService::Settings idleTimer()
{
    // The timer must not interfere with ticks driven by hand.
    return {std::chrono::hours(1), std::chrono::seconds(30)};
}
} // namespace

class TestSystemEvents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heartbeatGap_data();
    void heartbeatGap();
    void nativeWakeMovesBeat();
    void channelMethods();
    void timerDrivesHeartbeat();
    void durationFormat_data();
    void durationFormat();
    void logindSleepAndWake();
    void missingSystemBusOnlyDisablesSource();
};

void TestSystemEvents::heartbeatGap_data()
{
    QTest::addColumn<qint64>("stallMs");
    QTest::addColumn<int>("wakes");
    QTest::newRow("regular tick") << qint64(10'000) << 0;
    QTest::newRow("25 s stall") << qint64(25'000) << 0;
    QTest::newRow("exactly 30 s") << qint64(30'000) << 0;
    QTest::newRow("31 s stall") << qint64(31'000) << 1;
    QTest::newRow("a night") << qint64(8 * 3600'000) << 1;
}

void TestSystemEvents::heartbeatGap()
{
    QFETCH(qint64, stallMs);
    QFETCH(int, wakes);
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, idleTimer());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    clock.advance(stallMs);
    service.beat();
    QCOMPARE(spy.count(), wakes);
    if (wakes)
        QCOMPARE(events(spy).first(), Event::Wake);
    // The stall is over: the next regular tick fires nothing more.
    clock.advance(10'000);
    service.beat();
    QCOMPARE(spy.count(), wakes);
    if (wakes)
        QVERIFY(clientLogText().contains("[system_events] heartbeat gap "));
}

void TestSystemEvents::nativeWakeMovesBeat()
{
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, idleTimer());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    clock.advance(3600'000);
    service.handleMethodCall(QStringLiteral("wake"));
    QCOMPARE(service.lastBeat(), clock.now());
    clock.advance(1000);
    service.beat();
    QCOMPARE(events(spy), QList<Event>{Event::Wake});
}

void TestSystemEvents::channelMethods()
{
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, idleTimer());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    const QDateTime beat = service.lastBeat();

    QVERIFY(service.handleMethodCall(QStringLiteral("didBecomeActive")).isNull());
    QCOMPARE(service.lastBeat(), beat);
    service.handleMethodCall(QStringLiteral("willSleep"));
    service.handleMethodCall(QStringLiteral("systemExtensionState"),
                             QVariantMap{{QStringLiteral("enabled"), true}});
    QVERIFY(service.handleMethodCall(QStringLiteral("reboot")).isNull());
    QCOMPARE(events(spy), (QList<Event>{Event::Foreground, Event::WillSleep}));

    const QByteArray log = clientLogText();
    for (const char *line :
         {"[system_events] native event: didBecomeActive",
          "[system_events] native event: willSleep", "[system_events] native event: reboot",
          "[system_events] system extension state: {\"enabled\":true}"})
        QVERIFY2(log.contains(line), line);
    QCOMPARE(SystemEventService::eventName(Event::Foreground),
             QStringLiteral("SystemEvent.foreground"));
}

void TestSystemEvents::timerDrivesHeartbeat()
{
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, {std::chrono::milliseconds(5), std::chrono::seconds(30)});
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    clock.advance(40'000);
    QVERIFY(spy.wait(2000));
    QCOMPARE(events(spy), QList<Event>{Event::Wake});
}

void TestSystemEvents::durationFormat_data()
{
    QTest::addColumn<qint64>("us");
    QTest::addColumn<QString>("text");
    QTest::newRow("threshold") << qint64(30'000'000) << "0:00:30.000000";
    QTest::newRow("fraction") << qint64(31'250'001) << "0:00:31.250001";
    QTest::newRow("hours") << qint64(100LL * 3600'000'000 + 61'000'000) << "100:01:01.000000";
}

void TestSystemEvents::durationFormat()
{
    QFETCH(qint64, us);
    QFETCH(QString, text);
    QCOMPARE(SystemEventService::formatDuration(us), text);
}

// A private bus stands in for the system bus, with a fake logind announcing sleep and wake.
void TestSystemEvents::logindSleepAndWake()
{
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    const QString address = bus.address();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());

    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, idleTimer());
    NativeSystemEvents native(&service);
    QVERIFY(native.sleepSourceActive());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);

    {
        QDBusConnection logind =
            QDBusConnection::connectToBus(address, QStringLiteral("fake-logind"));
        QVERIFY(logind.isConnected());
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        for (bool start : {true, false}) {
            auto signal =
                QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                           QStringLiteral("PrepareForSleep"));
            signal << start;
            QVERIFY(logind.send(signal));
        }
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    QCOMPARE(events(spy), (QList<Event>{Event::WillSleep, Event::Wake}));
}

void TestSystemEvents::missingSystemBusOnlyDisablesSource()
{
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, idleTimer());
    NativeSystemEvents native(&service);
    QVERIFY(!native.sleepSourceActive());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    clock.advance(31'000);
    service.beat();
    QCOMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestSystemEvents)
#include "tst_systemevents.moc"
