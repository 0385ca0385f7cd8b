// Measures what one statistics tick costs the real window: the notify signals that reach QML
// (holders' and items' alike) per tick, and the client's CPU time while connected, with the
// window shown and hidden. Driven like a user over the dev server and the stand-in core; it
// names no holder, so it measures any shape of them. Run by scripts/bench/bindings.
#include "account/devserverprocess.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "app/startup.h"
#include "platform/clientlog.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnel.h"
#include "uidriver.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) {
        return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Both are protected; their member pointers are QObject's own, so this calls them legally.
struct Peek : QObject {
    using QObject::isSignalConnected;
    using QObject::receivers;
};
constexpr auto isConnected = &Peek::isSignalConnected;
constexpr auto receiverCount = &Peek::receivers;

// A spy on every notify signal of `objects` that something (QML) listens to.
struct NotifySpies {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    std::vector<QString> names;
    QSet<QPair<QObject *, int>> seen;
    std::vector<int> listeners;

    void watch(const QList<QObject *> &objects)
    {
        for (QObject *object : objects) {
            const QMetaObject *meta = object->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!property.hasNotifySignal())
                    continue;
                const QMetaMethod notify = property.notifySignal();
                if (qEnvironmentVariableIsSet("KORVAN_BENCH_LIST"))
                    std::fprintf(stderr, "notify %s::%s connected=%d\n", meta->className(),
                                 notify.name().constData(), int((object->*isConnected)(notify)));
                if (!(object->*isConnected)(notify))
                    continue;
                const QPair<QObject *, int> key(object, notify.methodIndex());
                if (seen.contains(key))
                    continue; // several properties share this signal: one emission
                seen.insert(key);
                // Each listener is a binding (or handler) that the emission runs again.
                const QByteArray signature =
                    QByteArray::number(QSIGNAL_CODE) + notify.methodSignature();
                listeners.push_back((object->*receiverCount)(signature.constData()));
                spies.push_back(std::make_unique<QSignalSpy>(object, notify));
                names.push_back(QString::fromLatin1(meta->className()) + QLatin1String("::") +
                                QString::fromLatin1(notify.name()));
            }
        }
    }
    [[nodiscard]] qsizetype total() const
    {
        qsizetype n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
    [[nodiscard]] qsizetype deliveries() const
    {
        qsizetype n = 0;
        for (size_t s = 0; s < spies.size(); ++s)
            n += spies[s]->count() * listeners[s];
        return n;
    }
    void clear()
    {
        for (auto &spy : spies)
            spy->clear();
    }
    void printCounts(const char *prefix, int ticks) const
    {
        for (size_t s = 0; s < spies.size(); ++s)
            if (spies[s]->count() > 0)
                std::fprintf(stderr, "%s %s %.1f x%d\n", prefix, qPrintable(names[s]),
                             double(spies[s]->count()) / ticks, listeners[s]);
    }
};

// Every item of the scene and the objects they own.
QList<QObject *> sceneObjects(QQuickItem *root)
{
    QSet<QObject *> found;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (found.contains(item))
            continue;
        found.insert(item);
        const QList<QObject *> owned = item->findChildren<QObject *>();
        for (QObject *o : owned)
            found.insert(o);
        pending += item->childItems();
    }
    return QList<QObject *>(found.begin(), found.end());
}

bool waitForPolls(KorvanBridge *bridge, int count, int timeoutMs)
{
    const int target = bridge->statsStream()->polls() + count;
    return QTest::qWaitFor([&] { return bridge->statsStream()->polls() >= target; }, timeoutMs);
}

int fail(const char *what)
{
    std::fprintf(stderr, "bench_bindings: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication qapp(argc, argv);
    const int seconds = qEnvironmentVariableIntValue("KORVAN_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("KORVAN_BENCH_SECONDS")
                            : 60;
    const int ticks = 10;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    if (!ffi->init())
        return fail("the core did not load");

    int rc = 0;
    {
        TestEnvironment env;
        DevServerProcess server;
        if (!server.isRunning())
            return fail("the dev server did not start");
        Preferences prefs(env.preferencesFile());
        MemorySecureStorage storage;
        KorvanApp::Options options;
        options.preferences = &prefs;
        options.secureStorage = &storage;
        options.ffi = ffi;
        options.account.defaultApiBaseUrl = server.base();
        options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
        options.nativeSystemEvents = false;
        auto app = std::make_unique<KorvanApp>(std::move(options));
        QQmlApplicationEngine engine;
        QQuickWindow *window = Startup::openMainWindow(engine);
        if (!window || !QTest::qWaitForWindowExposed(window))
            return fail("no window");
        app->setWindow(window);
        UiDriver ui(window);

        if (!QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::SignIn; }, 10000))
            return fail("no login screen");
        QQuickItem *email = ui.waitFor(QStringLiteral("Email"), QAccessible::EditableText);
        QQuickItem *password = ui.find(QStringLiteral("Password"), QAccessible::EditableText);
        QQuickItem *signIn = ui.findOfType(QStringLiteral("Sign in"), QStringLiteral("AppButton"));
        if (!email || !password || !signIn)
            return fail("no login form");
        ui.type(email, QStringLiteral("demo@korvan.test"));
        ui.type(password, QStringLiteral("korvan-demo-1"));
        ui.click(signIn);
        if (!QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::Main; }, 20000))
            return fail("not signed in");
        QQuickItem *power = ui.waitFor(qtTrId("cnConnect"), QAccessible::Button, 20000);
        if (!power)
            return fail("no power button");
        ui.click(power);
        if (!QTest::qWaitFor([&] { return ui.find(QStringLiteral("Connected")); }, 30000))
            return fail("not connected");
        // Settled: the first snapshots and the latency runs are in.
        KorvanBridge *bridge = app->bridge();
        if (!waitForPolls(bridge, 3, 30000) ||
            !QTest::qWaitFor([&] { return !app->tunnel()->servers()->isPinging(); }, 30000))
            return fail("not settled");

        // A statistics tick a second: the CPU time of `seconds` ticks each way.
        const double visibleStart = cpuMs();
        if (!waitForPolls(bridge, seconds, seconds * 3000))
            return fail("statistics ticks stopped");
        const double visible = cpuMs() - visibleStart;
        window->hide();
        if (!waitForPolls(bridge, 1, 5000))
            return fail("statistics ticks stopped");
        const double hiddenStart = cpuMs();
        if (!waitForPolls(bridge, seconds, seconds * 3000))
            return fail("statistics ticks stopped");
        const double hidden = cpuMs() - hiddenStart;
        window->show();
        if (!QTest::qWaitForWindowExposed(window) || !QQuickTest::qWaitForPolish(window))
            return fail("window not shown again");

        NotifySpies holders;
        QList<QObject *> holderObjects{app.get()};
        holderObjects += app->findChildren<QObject *>();
        holders.watch(holderObjects);
        NotifySpies items;
        items.watch(sceneObjects(window->contentItem()));
        if (!waitForPolls(bridge, 1, 5000))
            return fail("no statistics tick");
        holders.clear();
        items.clear();
        if (!waitForPolls(bridge, ticks, 30000))
            return fail("statistics ticks stopped");
        holders.printCounts("holder", ticks);
        items.printCounts("item", ticks);
        std::printf("bindings_holder_notifies_per_tick %.1f\n", double(holders.total()) / ticks);
        std::printf("bindings_holder_deliveries_per_tick %.1f\n",
                    double(holders.deliveries()) / ticks);
        std::printf("bindings_item_notifies_per_tick %.1f\n", double(items.total()) / ticks);
        std::printf("bindings_cpu_ms_visible_%ds %.0f\n", seconds, visible);
        std::printf("bindings_cpu_ms_hidden_%ds %.0f\n", seconds, hidden);
        std::fflush(stdout);

        ui.click(ui.waitFor(qtTrId("disconnect"), QAccessible::Button));
        (void)QTest::qWaitFor([&] { return !ffi->isRunning(); }, 15000);
        const auto roots = engine.rootObjects();
        for (QObject *root : roots)
            delete root;
        app.reset();
        ffi->stopTunnel();
        clientLogFlush();
    }
    return rc;
}
