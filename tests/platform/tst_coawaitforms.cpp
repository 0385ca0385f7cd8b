// The forms GCC 12 compiles correctly around a co_await: calls, temporaries and references
// in the awaited expression. Its faulty forms are in coawait_faulty.cpp.
#include "coawaitforms.h"

#include "support/awaittask.h"

#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using namespace CoAwaitForms;

namespace {

enum class Form {
    TemporaryByValue,
    TemporaryByReference,
    FunctionResult,
    TextTemporary,
    WithinCall,
    NamedLambda,
    NamedFunction,
    ReferenceCapture,
    CopyIntoArgument,
    AwaitInEachBranch,
    AwaitThenChoose,
    AwaitBesideTemporary,
    RangeOverAwaited,
    StructuredBinding,
    AssignAfterBrace,
};

QCoro::Task<std::vector<Tracked>> twoTracked()
{
    NextTurn turn;
    co_await turn;
    std::vector<Tracked> v;
    v.emplace_back(2);
    v.emplace_back(3);
    co_return v;
}

QCoro::Task<std::pair<Tracked, Tracked>> trackedPair()
{
    NextTurn turn;
    co_await turn;
    co_return std::pair<Tracked, Tracked>(Tracked(2), Tracked(3));
}

int sum(const Tracked &t, int n)
{
    return t.value() + n;
}

QCoro::Task<int> run(Form form, bool flag)
{
    const Tracked local(1);
    switch (form) {
    case Form::TemporaryByValue:
        co_return co_await byValue(Tracked(5));
    case Form::TemporaryByReference:
        co_return co_await byReference(Tracked(5));
    case Form::FunctionResult:
        co_return co_await byValue(made(5));
    case Form::TextTemporary:
        co_return co_await byText(QStringLiteral("abcd") + QString::number(5));
    case Form::WithinCall: {
        const auto v = co_await TimeLimit::within(byValue(Tracked(5)), std::chrono::seconds(5));
        co_return v.value_or(0);
    }
    case Form::NamedLambda: {
        auto task = calling([local] { return local.value() + 4; });
        co_return co_await std::move(task);
    }
    case Form::NamedFunction: {
        const std::function<int()> f = [local] {
            return local.value() + 4;
        };
        co_return co_await calling(f);
    }
    case Form::ReferenceCapture:
        co_return co_await calling([&local] { return local.value() + 4; });
    case Form::CopyIntoArgument:
        co_return co_await byValue(local) + 4;
    case Form::AwaitInEachBranch:
        co_return flag ? co_await byValue(Tracked(5)) : co_await byValue(Tracked(6));
    case Form::AwaitThenChoose:
        co_return co_await byValue(Tracked(5)) > 0 ? 5 : 0;
    case Form::AwaitBesideTemporary:
        co_return sum(Tracked(1), co_await byValue(Tracked(4)));
    case Form::RangeOverAwaited: {
        int n = 0;
        for (const Tracked &t : co_await twoTracked())
            n += t.value();
        co_return n;
    }
    case Form::StructuredBinding: {
        const auto [a, b] = co_await trackedPair();
        co_return a.value() + b.value();
    }
    case Form::AssignAfterBrace: {
        Pair p{0, Tracked(1)};
        p.number = co_await byValue(Tracked(4));
        co_return p.number + p.tracked.value();
    }
    }
    co_return -1;
}

} // namespace

class CoAwaitFormsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void safeForm_data()
    {
        QTest::addColumn<Form>("form");
        QTest::newRow("temporary by value") << Form::TemporaryByValue;
        QTest::newRow("temporary by reference") << Form::TemporaryByReference;
        QTest::newRow("function result") << Form::FunctionResult;
        QTest::newRow("text temporary") << Form::TextTemporary;
        QTest::newRow("TimeLimit::within over a call") << Form::WithinCall;
        QTest::newRow("named lambda, awaited") << Form::NamedLambda;
        QTest::newRow("named std::function passed") << Form::NamedFunction;
        QTest::newRow("lambda capturing by reference") << Form::ReferenceCapture;
        QTest::newRow("named value copied into the call") << Form::CopyIntoArgument;
        QTest::newRow("co_await in each branch of ?:") << Form::AwaitInEachBranch;
        QTest::newRow("?: over an awaited int") << Form::AwaitThenChoose;
        QTest::newRow("co_await beside a temporary") << Form::AwaitBesideTemporary;
        QTest::newRow("range over an awaited vector") << Form::RangeOverAwaited;
        QTest::newRow("structured binding") << Form::StructuredBinding;
        QTest::newRow("member assigned after braces") << Form::AssignAfterBrace;
    }
    void safeForm()
    {
        QFETCH(Form, form);
        ledger().reset();
        KORVAN_AWAIT(value, run(form, true));
        QCOMPARE(value, 5);
        QCOMPARE(ledger().faults, 0);
        QCOMPARE(ledger().live.size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(CoAwaitFormsTest)
#include "tst_coawaitforms.moc"
