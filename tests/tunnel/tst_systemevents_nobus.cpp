#include "support/manualclock.h"
#include "support/testenvironment.h"
#include "tunnel/nativesystemevents.h"
#include "tunnel/systemeventservice.h"

#include <QSignalSpy>
#include <QTest>

// Run with no reachable system bus: the sleep source is off, the heartbeat still works.
class TestSystemEventsNoBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingSystemBusOnlyDisablesSource();
};

void TestSystemEventsNoBus::missingSystemBusOnlyDisablesSource()
{
    TestEnvironment env;
    ManualClock clock;
    // The timer must not interfere with ticks driven by hand.
    SystemEventService service(&clock, {std::chrono::hours(1), std::chrono::seconds(30)});
    NativeSystemEvents native(&service);
    QVERIFY(!native.sleepSourceActive());
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    clock.advance(31'000);
    service.beat();
    QCOMPARE(spy.count(), 1);
}

QTEST_GUILESS_MAIN(TestSystemEventsNoBus)
#include "tst_systemevents_nobus.moc"
