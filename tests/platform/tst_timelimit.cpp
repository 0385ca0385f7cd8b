/*
 * Tests TimeLimit. within waits on a task or a SharedTask up to a limit and yields an optional
 * that is empty when the limit passes first. endsWithin reports only whether a shared task ended
 * in time, and text formats a limit. heldValue parks on a Gate and sets ended when it resumes, so
 * the test can tell whether a task left behind at the limit still runs to its end. never should
 * not pass during a test, and shortLimit passes well before an unopened gate.
 */
#include "platform/timelimit.h"

#include "support/awaittask.h"
#include "support/gate.h"

#include <QCoroSignal>
#include <QObject>
#include <QTest>

#include <stdexcept>

namespace {

using TestSupport::Gate;

enum class End { Value, Failure };

// ended is set before the outcome is decided, so it becomes true for both a value and a failure.
QCoro::Task<int> heldValue(Gate *gate, End end, bool *ended)
{
    co_await qCoro(gate, &Gate::opened);
    *ended = true;
    if (end == End::Failure)
        throw std::runtime_error("core refused");
    co_return 42;
}

QCoro::Task<int> ready()
{
    co_return 7;
}

constexpr std::chrono::milliseconds never{60000};
constexpr std::chrono::milliseconds shortLimit{20};

} // namespace

class TimeLimitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void within_data();
    void within();
    void finishedTaskNeedsNoEventLoop();
    void sharedTaskOutlivesTheLimit();
    void endsWithinKeepsTheFailure();
    void limitText_data();
    void limitText();
};

void TimeLimitTest::within_data()
{
    QTest::addColumn<bool>("limitFirst");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("expectValue");
    QTest::addColumn<bool>("expectThrow");
    QTest::newRow("task ends first") << false << int(End::Value) << true << false;
    QTest::newRow("limit passes first") << true << int(End::Value) << false << false;
    QTest::newRow("task throws first") << false << int(End::Failure) << false << true;
    // A failure after the limit is nobody's: it must not reach the waiter that left.
    QTest::newRow("task throws after the limit") << true << int(End::Failure) << false << false;
}

void TimeLimitTest::within()
{
    QFETCH(bool, limitFirst);
    QFETCH(int, end);
    QFETCH(bool, expectValue);
    QFETCH(bool, expectThrow);
    Gate gate;
    bool ended = false;
    auto waited =
        TimeLimit::within(heldValue(&gate, End(end), &ended), limitFirst ? shortLimit : never);
    // The gate opens from the event loop after the wait has begun, so the task ends long before
    // the never limit.
    if (!limitFirst)
        QTimer::singleShot(0, &gate, &Gate::open);
    bool threw = false;
    // The outer optional tells whether awaitTask saw the wait end; the inner one tells whether the
    // task answered within the limit.
    std::optional<std::optional<int>> result;
    try {
        result = TestSupport::awaitTask(std::move(waited));
    } catch (const std::runtime_error &e) {
        threw = true;
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("core refused"));
    }
    QCOMPARE(threw, expectThrow);
    if (!expectThrow) {
        QVERIFY2(result.has_value(), "the wait did not end");
        QCOMPARE(result->has_value(), expectValue);
        if (expectValue)
            QCOMPARE(**result, 42);
    }
    if (limitFirst) {
        // Left behind, not cancelled: the task still runs to its end.
        QVERIFY(!ended);
        gate.open();
        QTRY_VERIFY(ended);
    }
}

void TimeLimitTest::finishedTaskNeedsNoEventLoop()
{
    // A task that is already over is answered at once, with no timer left behind.
    auto waited = TimeLimit::within(ready(), never);
    bool done = false;
    std::optional<int> value;
    auto check = [](QCoro::Task<std::optional<int>> t, bool *done,
                    std::optional<int> *value) -> QCoro::Task<void> {
        *value = co_await std::move(t);
        *done = true;
    }(std::move(waited), &done, &value);
    // done is true straight after the coroutine call, so it ran to completion without suspending,
    // and no event loop was needed.
    QVERIFY(done);
    QCOMPARE(value, std::optional<int>(7));
}

void TimeLimitTest::sharedTaskOutlivesTheLimit()
{
    Gate gate;
    bool ended = false;
    const SharedTask<int> shared(heldValue(&gate, End::Value, &ended));
    // The first wait gives up at 20 ms with an empty result while the shared task keeps waiting on
    // the gate.
    auto early = TestSupport::awaitTask(TimeLimit::within(shared, shortLimit));
    QVERIFY(early.has_value());
    QVERIFY(!early->has_value());
    // The other waiters still get the outcome of the same task.
    QTimer::singleShot(0, &gate, &Gate::open);
    // A later wait on the same shared task still receives 42 once the gate opens.
    auto late = TestSupport::awaitTask(TimeLimit::within(shared, never));
    QVERIFY(late.has_value());
    QCOMPARE(late->value_or(0), 42);
}

void TimeLimitTest::endsWithinKeepsTheFailure()
{
    Gate gate;
    bool ended = false;
    const SharedTask<int> shared(heldValue(&gate, End::Failure, &ended));
    QTimer::singleShot(0, &gate, &Gate::open);
    // Never raises: whether it ended is the answer, the failure stays with the task.
    const auto inTime = TestSupport::awaitTask(TimeLimit::endsWithin(shared, never));
    // endsWithin answers true and throws nothing; the stored error stays readable on the shared
    // task.
    QCOMPARE(inTime, std::optional<bool>(true));
    QVERIFY(shared.error());
}

void TimeLimitTest::limitText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole seconds") << 20000 << QStringLiteral("20s");
    QTest::newRow("below a second") << 300 << QStringLiteral("300ms");
    // 1500 is not a whole number of seconds, so it stays in ms, while 20000 becomes "20s".
    QTest::newRow("not whole") << 1500 << QStringLiteral("1500ms");
}

void TimeLimitTest::limitText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(TimeLimit::text(std::chrono::milliseconds(ms)), text);
}

QTEST_GUILESS_MAIN(TimeLimitTest)
#include "tst_timelimit.moc"
