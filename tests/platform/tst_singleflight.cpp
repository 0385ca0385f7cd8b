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
    Gate gate;
    int starts = 0;
    bool fail = false;
    QCoro::Task<int> run()
    {
        const int number = ++starts;
        const bool failing = fail;
        co_await qCoro(&gate, &Gate::opened);
        if (failing)
            throw std::runtime_error("refused");
        co_return number;
    }
};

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
    for (int i = 0; i < 3; ++i)
        collect(flight.join([&] { return work.run(); }), &values, &failures);
    QCOMPARE(work.starts, 1);
    QVERIFY(flight.isRunning());
    work.gate.open();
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
    const SharedTask<int> held = flight->join([&] { return work.run(); });
    collect(flight->join([&] { return work.run(); }), &values, &failures);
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
    QCOMPARE(order, (std::vector<int>{0, 1, 2}));
    // Once over, a new waiter is called at once.
    task.onFinished([&order] { order.push_back(3); });
    QCOMPARE(order.back(), 3);
}

QTEST_GUILESS_MAIN(SingleFlightTest)
#include "tst_singleflight.moc"
