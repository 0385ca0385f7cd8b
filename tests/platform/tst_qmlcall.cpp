// The one QML form of an asynchronous operation, and the root's QML singletons.
#include "platform/qmlcall.h"
#include "platform/qmlsingleton.h"
#include "support/awaittask.h"

#include <QJSEngine>
#include <QTest>

#include <memory>
#include <stdexcept>

using TestSupport::awaitTask;

namespace {

// A minimal record type; settle is expected to turn anything offering toVariantMap into that map,
// as the Record{3} case checks.
struct Record {
    int n = 0;
    [[nodiscard]] QVariantMap toVariantMap() const { return {{QStringLiteral("n"), n}}; }
};

// Error mapper handed to settle. It rethrows the stored exception and turns a std::exception into
// "code:" plus its what() text, so failing()'s "refused" becomes "code:refused". Anything else
// becomes "unknown".
QString codeOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QStringLiteral("code:") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// Completes without ever suspending, so each value given to settle below comes from an already
// finished task.
template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

QCoro::Task<void> nothing()
{
    co_return;
}

// The throw happens inside the coroutine body, so the exception is stored in the task and surfaces
// where the task is awaited rather than at this call.
QCoro::Task<int> failing()
{
    throw std::runtime_error("refused");
    co_return 0;
}

// Runs the settled task to its end through awaitTask. An empty result is turned into {timedOut:
// true}, which matches no expected map, so the comparison fails instead of reading nothing.
QVariantMap settled(QCoro::Task<QVariant> task)
{
    const auto result = awaitTask(std::move(task));
    return result ? result->toMap() : QVariantMap{{QStringLiteral("timedOut"), true}};
}

// An empty QObject that only gains the create and setInstance members of QmlSingleton<Holder> used
// below.
class Holder : public QObject, public QmlSingleton<Holder> {
    Q_OBJECT
};

} // namespace

class TestQmlCall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesAreWrappedByKind();
    void failuresResolveWithTheirCode();
    void singletonIsTheRootsInstance();
};

// Each success becomes {ok: true, value: ...}. Void and an empty optional give a null QVariant, a
// record becomes its map, a list of records becomes a list of maps, and text passes through
// unchanged.
void TestQmlCall::valuesAreWrappedByKind()
{
    const auto ok = [](const QVariant &value) {
        return QVariantMap{{QStringLiteral("ok"), true}, {QStringLiteral("value"), value}};
    };
    QCOMPARE(settled(QmlCall::settle(ready(5), &codeOf)), ok(5));
    QCOMPARE(settled(QmlCall::settle(nothing(), &codeOf)), ok(QVariant()));
    QCOMPARE(settled(QmlCall::settle(ready(Record{3}), &codeOf)),
             ok(QVariantMap{{QStringLiteral("n"), 3}}));
    const QList<Record> records{Record{1}, Record{2}};
    QCOMPARE(settled(QmlCall::settle(ready(records), &codeOf)),
             ok(QVariantList{QVariantMap{{QStringLiteral("n"), 1}},
                             QVariantMap{{QStringLiteral("n"), 2}}}));
    QCOMPARE(settled(QmlCall::settle(ready(std::optional<Record>()), &codeOf)), ok(QVariant()));
    QCOMPARE(settled(QmlCall::settle(ready(std::optional<Record>(Record{7})), &codeOf)),
             ok(QVariantMap{{QStringLiteral("n"), 7}}));
    QCOMPARE(settled(QmlCall::settle(ready(QStringLiteral("text")), &codeOf)),
             ok(QStringLiteral("text")));
}

void TestQmlCall::failuresResolveWithTheirCode()
{
    const QVariantMap result = settled(QmlCall::settle(failing(), &codeOf));
    QCOMPARE(result, (QVariantMap{{QStringLiteral("ok"), false},
                                  {QStringLiteral("error"), QStringLiteral("code:refused")}}));
}

void TestQmlCall::singletonIsTheRootsInstance()
{
    // Before any setInstance, create answers nullptr; both engine arguments are passed as null.
    QCOMPARE(Holder::create(nullptr, nullptr), nullptr);
    auto holder = std::make_unique<Holder>();
    Holder::setInstance(holder.get());
    QCOMPARE(Holder::create(nullptr, nullptr), holder.get());
    // The instance must stay owned by C++, so that the QML engine does not delete it when
    // collecting.
    QCOMPARE(QJSEngine::objectOwnership(holder.get()), QJSEngine::CppOwnership);
    // The instance going leaves nothing dangling behind.
    holder.reset();
    // create goes back to nullptr once the unique_ptr deletes the instance, with no setInstance
    // call in between.
    QCOMPARE(Holder::create(nullptr, nullptr), nullptr);
}

QTEST_GUILESS_MAIN(TestQmlCall)
#include "tst_qmlcall.moc"
