#include "support/manualclock.h"
#include "support/privatebus.h"
#include "support/testenvironment.h"
#include "tunnel/nativesystemevents.h"
#include "tunnel/systemeventservice.h"

#include "platform/clientlog.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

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

// logind's Inhibit: hands out the write end of a pipe and watches the read end, which sees
// end-of-file once the holder let the lock go.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override
    {
        if (m_readEnd >= 0)
            ::close(m_readEnd);
    }
    int inhibits = 0;
    QString mode;
    [[nodiscard]] bool released() const
    {
        char byte;
        return m_readEnd >= 0 && ::read(m_readEnd, &byte, 1) == 0;
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &, const QString &, const QString &,
                                    const QString &how)
    {
        ++inhibits;
        mode = how;
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        if (m_readEnd >= 0)
            ::close(m_readEnd);
        m_readEnd = fds[0];
        ::fcntl(m_readEnd, F_SETFL, O_NONBLOCK);
        QDBusUnixFileDescriptor handed(fds[1]); // a copy of its own
        ::close(fds[1]);
        return handed;
    }

private:
    int m_readEnd = -1;
};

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
    service.handleMethodCall(QStringLiteral("sessionLock"));
    service.handleMethodCall(QStringLiteral("sessionUnlock"));
    QCOMPARE(events(spy), (QList<Event>{Event::Foreground, Event::WillSleep, Event::SessionLocked,
                                        Event::SessionUnlocked}));
    QCOMPARE(service.lastBeat(), beat);

    const QByteArray log = clientLogText();
    for (const char *line :
         {"[system_events] native event: didBecomeActive",
          "[system_events] native event: willSleep", "[system_events] native event: reboot",
          "[system_events] system extension state: {\"enabled\":true}"})
        QVERIFY2(log.contains(line), line);
    QCOMPARE(SystemEventService::eventName(Event::Foreground),
             QStringLiteral("SystemEvent.foreground"));
    QCOMPARE(SystemEventService::eventName(Event::SessionLocked),
             QStringLiteral("SystemEvent.sessionLocked"));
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
    FakeLogind fake;
    {
        QDBusConnection logind =
            QDBusConnection::connectToBus(address, QStringLiteral("fake-logind"));
        QVERIFY(logind.isConnected());
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        QVERIFY(logind.registerObject(QStringLiteral("/org/freedesktop/login1"), &fake,
                                      QDBusConnection::ExportAllSlots));

        NativeSystemEvents native(&service);
        QVERIFY(native.sleepSourceActive());
        // A delay lock gives the client time to handle "willSleep" before the system sleeps.
        QTRY_VERIFY_WITH_TIMEOUT(native.holdsSleepDelay(), 5000);
        QCOMPARE(fake.mode, QStringLiteral("delay"));
        QVERIFY(!fake.released());
        QSignalSpy spy(&service, &SystemEventService::systemEvent);

        auto prepare = [&](bool start) {
            auto signal =
                QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                           QStringLiteral("org.freedesktop.login1.Manager"),
                                           QStringLiteral("PrepareForSleep"));
            signal << start;
            return logind.send(signal);
        };
        QVERIFY(prepare(true));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QVERIFY(!native.holdsSleepDelay());
        QTRY_VERIFY_WITH_TIMEOUT(fake.released(), 5000);

        QVERIFY(prepare(false));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QCOMPARE(events(spy), (QList<Event>{Event::WillSleep, Event::Wake}));
        // Taken again for the next sleep.
        QTRY_VERIFY_WITH_TIMEOUT(native.holdsSleepDelay(), 5000);
        QCOMPARE(fake.inhibits, 2);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
}

QTEST_GUILESS_MAIN(TestSystemEvents)
#include "tst_systemevents.moc"
