/*
 * Tests SingleFlight, which hands out SharedTask handles so that concurrent callers share one run
 * of an asynchronous body. Work stands in for that body: each start takes the next number and
 * parks on a Gate, so the test decides when a run ends and can tell which run a caller got by the
 * number it receives. collect awaits a handle and records either a value or a failure, which lets
 * many callers wait at once. join shares the current run or starts one. queue starts at once when
 * idle and otherwise shares a single run waiting behind the current one. forget detaches the
 * current run so the next join starts anew.
 */
#include "platform/singleflight.h"

#include "support/awaittask.h"
#include "support/gate.h"

#include <QCoroSignal>
#include <QObject>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using TestSupport::Gate;

// Counts its starts; each start waits for the gate, then gives its start number or fails.
struct Work {
    // One open resumes every run waiting on it, as the forget case relies on.
    Gate gate;
    int starts = 0;
    bool fail = false;
    QCoro::Task<int> run()
    {
        // The number and the fail flag are read before suspending, so later changes to fail only
        // affect runs started afterwards.
        const int number = ++starts;
        const bool failing = fail;
        co_await qCoro(&gate, &Gate::opened);
        if (failing)
            throw std::runtime_error("refused");
        co_return number;
    }
};

// Takes the handle by value so the wait keeps it alive. A runtime_error from the shared run is
// counted as a failure; other exceptions are not caught here.
QCoro::Task<void> collect(SharedTask<int> task, std::vector<int> *values, int *failures)
{
    try {
        values->push_back(co_await task);
    } catch (const std::runtime_error &) {
        ++*failures;
    }
}

} // namespace

class SingleFlightTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void joinersShareOneRun_data();
    void joinersShareOneRun();
    void nextCallAfterTheEndStartsAnew();
    void countsAsRunningBeforeItsBody();
    void joinerOutlivesTheOwner();
    void forgetLetsTheNextCallStartAnew();
    void waitersResumeInOrder();
    void queuedRunsOnceAfterTheRunningOne();
    void waiterOfTheEndedRunJoinsTheQueuedOne();
    void queuedFailsWhenTheFlightGoesFirst();
};

void SingleFlightTest::joinersShareOneRun_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("value") << false;
    QTest::newRow("failure") << true;
}

void SingleFlightTest::joinersShareOneRun()
{
    QFETCH(bool, fail);
    Work work;
    work.fail = fail;
    SingleFlight<int> flight;
    std::vector<int> values;
    int failures = 0;
    // Three joins before the gate opens must share a single start, so all waiters see start 1, or
    // all three see the failure.
    for (int i = 0; i < 3; ++i)
        collect(flight.join([&] { return work.run(); }), &values, &failures);
    QCOMPARE(work.starts, 1);
    QVERIFY(flight.isRunning());
    work.gate.open();
    // QTRY spins the event loop until the gate's signal has resumed the run and all three
    // collectors.
    QTRY_COMPARE(int(values.size()) + failures, 3);
    QCOMPARE(failures, fail ? 3 : 0);
    if (!fail)
        QCOMPARE(values, (std::vector<int>{1, 1, 1}));
    QVERIFY(!flight.isRunning());
}

void SingleFlightTest::nextCallAfterTheEndStartsAnew()
{
    Work work;
    SingleFlight<int> flight;
    std::vector<int> values;
    int failures = 0;
    collect(flight.join([&] { return work.run(); }), &values, &failures);
    work.gate.open();
    QTRY_COMPARE(int(values.size()), 1);
    // The first run is already over, so join starts run 2 rather than handing back the finished
    // one.
    collect(flight.join([&] { return work.run(); }), &values, &failures);
    QCOMPARE(work.starts, 2);
    work.gate.open();
    QTRY_COMPARE(int(values.size()), 2);
    QCOMPARE(values, (std::vector<int>{1, 2}));
}

void SingleFlightTest::countsAsRunningBeforeItsBody()
{
    // Whatever the body calls before its first wait already sees the flight as running.
    SingleFlight<void> flight;
    bool seenRunning = false;
    auto body = [&]() -> QCoro::Task<void> {
        seenRunning = flight.isRunning();
        co_return;
    };
    // The body never suspends, so join runs it to its end before returning. By then the task is
    // finished and the flight is idle, yet isRunning was already true inside the body.
    const SharedTask<void> task = flight.join(body);
    QVERIFY(seenRunning);
    QVERIFY(task.isFinished());
    QVERIFY(!flight.isRunning());
}

void SingleFlightTest::joinerOutlivesTheOwner()
{
    Work work;
    auto flight = std::make_unique<SingleFlight<int>>();
    std::vector<int> values;
    int failures = 0;
    // held is a second joiner that is never awaited. Both handles must outlive the flight, which
    // is destroyed while the run still waits on the gate.
    const SharedTask<int> held = flight->join([&] { return work.run(); });
    collect(flight->join([&] { return work.run(); }), &values, &failures);
    // Destroying the flight mid-run must neither cancel the run nor break the handles: the
    // collector still receives 1, and held finishes.
    flight.reset();
    work.gate.open();
    QTRY_COMPARE(int(values.size()), 1);
    QCOMPARE(values.front(), 1);
    QVERIFY(held.isFinished());
}

void SingleFlightTest::forgetLetsTheNextCallStartAnew()
{
    Work work;
    SingleFlight<int> flight;
    std::vector<int> values;
    int failures = 0;
    collect(flight.join([&] { return work.run(); }), &values, &failures);
    // forget leaves the first run going but stops sharing it, so the next join starts run 2.
    flight.forget();
    QVERIFY(!flight.isRunning());
    collect(flight.join([&] { return work.run(); }), &values, &failures);
    QCOMPARE(work.starts, 2);
    // Both were waiting on the gate: each waiter gets its own run's value.
    work.gate.open();
    QTRY_COMPARE(int(values.size()), 2);
    QCOMPARE(values, (std::vector<int>{1, 2}));
}

void SingleFlightTest::waitersResumeInOrder()
{
    Work work;
    SingleFlight<int> flight;
    std::vector<int> order;
    const SharedTask<int> task = flight.join([&] { return work.run(); });
    for (int i = 0; i < 3; ++i)
        task.onFinished([&order, i] { order.push_back(i); });
    work.gate.open();
    QTRY_VERIFY(task.isFinished());
    // Callbacks fire in the order they were registered.
    QCOMPARE(order, (std::vector<int>{0, 1, 2}));
    // Once over, a new waiter is called at once.
    task.onFinished([&order] { order.push_back(3); });
    QCOMPARE(order.back(), 3);
}

void SingleFlightTest::queuedRunsOnceAfterTheRunningOne()
{
    Work work;
    SingleFlight<int> flight;
    std::vector<int> values;
    int failures = 0;
    const auto queue = [&] {
        return flight.queue([&] { return work.run(); });
    };
    // Nothing runs: the first starts at once.
    const SharedTask<int> first = queue();
    // Queuing on an idle flight starts the run at once and leaves nothing queued.
    QCOMPARE(work.starts, 1);
    QVERIFY(!flight.hasQueued());
    collect(first, &values, &failures);
    // Those that come while it runs share one run behind it, and never join it.
    const SharedTask<int> second = queue();
    for (int i = 0; i < 3; ++i)
        collect(queue(), &values, &failures);
    // Every queue call while first runs returns the same queued handle, which differs from first.
    QVERIFY(second.sameAs(queue()));
    QVERIFY(!second.sameAs(first));
    QVERIFY(flight.hasQueued());
    QCOMPARE(work.starts, 1);
    work.gate.open();
    // Opening the gate ends run 1 and starts the queued run right after. It becomes running() with
    // nothing left queued, and only first's collector has its value so far.
    QTRY_COMPARE(work.starts, 2);
    QVERIFY(flight.running()->sameAs(second));
    QVERIFY(!flight.hasQueued());
    QCOMPARE(values, (std::vector<int>{1}));
    // A call while the queued one runs queues a third behind it.
    const SharedTask<int> third = queue();
    QVERIFY(!third.sameAs(second));
    work.gate.open();
    QTRY_COMPARE(work.starts, 3);
    // Run 2's three collectors all receive 2, and the third handle has started as run 3.
    QCOMPARE(values, (std::vector<int>{1, 2, 2, 2}));
    work.gate.open();
    QTRY_VERIFY(third.isFinished());
    QVERIFY(!flight.isRunning());
    QCOMPARE(failures, 0);
}

void SingleFlightTest::waiterOfTheEndedRunJoinsTheQueuedOne()
{
    // The running task's waiters resume before the queued one starts: one that asks again then
    // must join it, not start a run beside it.
    Work work;
    SingleFlight<int> flight;
    const SharedTask<int> first = flight.queue([&] { return work.run(); });
    std::optional<SharedTask<int>> asked;
    first.onFinished([&] { asked = flight.queue([&] { return work.run(); }); });
    const SharedTask<int> second = flight.queue([&] { return work.run(); });
    work.gate.open();
    QTRY_VERIFY(asked.has_value());
    // asked is the same handle as second. The start count staying at 2 after second ends shows
    // that no extra run was started.
    QVERIFY(asked->sameAs(second));
    QCOMPARE(work.starts, 2);
    work.gate.open();
    QTRY_VERIFY(second.isFinished());
    QCOMPARE(work.starts, 2);
}

void SingleFlightTest::queuedFailsWhenTheFlightGoesFirst()
{
    Work work;
    auto flight = std::make_unique<SingleFlight<int>>();
    std::vector<int> values;
    int failures = 0;
    const SharedTask<int> first = flight->queue([&] { return work.run(); });
    const SharedTask<int> queued = flight->queue([&] { return work.run(); });
    collect(first, &values, &failures);
    // The flight is destroyed with one run going and one queued. The running one still delivers 1;
    // the queued one never starts and ends with FlightDropped.
    flight.reset();
    work.gate.open();
    QTRY_VERIFY(queued.isFinished());
    QCOMPARE(values, (std::vector<int>{1}));
    QCOMPARE(work.starts, 1);
    bool dropped = false;
    // Any exception other than FlightDropped leaves dropped false.
    try {
        std::rethrow_exception(queued.error());
    } catch (const FlightDropped &) {
        dropped = true;
    } catch (...) {
    }
    QVERIFY(dropped);
}

QTEST_GUILESS_MAIN(SingleFlightTest)
#include "tst_singleflight.moc"
