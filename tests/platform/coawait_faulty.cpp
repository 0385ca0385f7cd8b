// The forms GCC 12 compiles wrongly around a co_await, one per run: `coawait_faulty FORM`
// prints "FAULTY" and exits 1 when the form destroyed a value twice, read it after its end or
// crashed, 0 when it behaved (2: no such form). Registered as tests that pass on "FAULTY" with
// GCC 12; the check scripts/checks/coawait keeps these forms out of the code.
#include "coawaitforms.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <unistd.h>

using namespace CoAwaitForms;

namespace {

QCoro::Task<int> byFunction(std::function<int()> f)
{
    NextTurn turn;
    co_await turn;
    co_return f();
}

struct Holding {
    Tracked tracked;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    int await_resume() const { return tracked.value(); }
};

int plus(auto f, int n)
{
    return f() + n;
}

QCoro::Task<int> form(const char *name, bool flag)
{
    const Tracked local(1);
    // A lambda capturing by copy: its closure (and the copy) is destroyed twice.
    if (!std::strcmp(name, "lambda_capture"))
        co_return co_await calling([local] { return local.value(); });
    // The same converted to a std::function argument (the configuration call's old crash).
    if (!std::strcmp(name, "lambda_function"))
        co_return co_await byFunction([local] { return local.value(); });
    // The project's own limit around it changes nothing.
    if (!std::strcmp(name, "lambda_within")) {
        const auto v = co_await TimeLimit::within(byFunction([local] { return local.value(); }),
                                                  std::chrono::seconds(5));
        co_return v.value_or(0);
    }
    // Anywhere in the full expression, not only in the co_await's operand.
    if (!std::strcmp(name, "lambda_beside"))
        co_return plus([local] { return local.value(); }, co_await byValue(Tracked(2)));
    // A conditional whose result is an object: the chosen temporary ends too early.
    if (!std::strcmp(name, "conditional_operand"))
        co_return co_await (flag ? byValue(Tracked(2)) : byValue(Tracked(3)));
    if (!std::strcmp(name, "conditional_argument"))
        co_return co_await byValue(flag ? Tracked(2) : Tracked(3));
    // A braced (aggregate) temporary, here an awaiter holding a value: destroyed twice.
    if (!std::strcmp(name, "braced_awaiter"))
        co_return co_await Holding{Tracked(2)};
    // A braced initialiser holding the co_await: its elements are destroyed twice.
    if (!std::strcmp(name, "braced_init")) {
        const Pair p{co_await byValue(Tracked(2)), Tracked(3)};
        co_return p.tracked.value();
    }
    std::fprintf(stderr, "unknown form %s\n", name);
    co_return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // A temporary ended too early may take the awaited frame with it: a crash is the fault too.
    for (const int sig : {SIGSEGV, SIGBUS, SIGABRT})
        std::signal(sig, [](int) {
            static const char text[] = "FAULTY (crashed)\n";
            (void)!write(STDOUT_FILENO, text, sizeof text - 1);
            std::_Exit(1);
        });
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    int result = -1;
    QTimer::singleShot(0, [&] {
        [](const char *name, int *out) -> QCoro::Task<void> {
            *out = co_await form(name, true);
            QCoreApplication::exit(0);
        }(argv[1], &result);
    });
    app.exec();
    if (result < 0)
        return 2;
    const bool clean = ledger().clean();
    std::printf("%s: %s (faults %d, left alive %zu)\n", argv[1], clean ? "behaved" : "FAULTY",
                ledger().faults, ledger().live.size());
    return clean ? 0 : 1;
}
