#include "app/singleinstance.h"
#include "platform/clientlog.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// While it lives, the process can open no file or socket: a lock that cannot be created for a
// reason other than another holder.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit low = m_saved;
        low.rlim_cur = std::min<rlim_t>(m_saved.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &low);
        const int base = ::open("/dev/null", O_RDONLY);
        if (base >= 0)
            m_fds.push_back(base);
        for (;;) {
            const int fd = base >= 0 ? ::dup(base) : -1;
            if (fd < 0) {
                m_exhausted = errno == EMFILE || base < 0;
                break;
            }
            m_fds.push_back(fd);
        }
    }
    ~NoFreeDescriptors()
    {
        for (int fd : m_fds)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    [[nodiscard]] bool exhausted() const { return m_exhausted; }

private:
    rlimit m_saved{};
    std::vector<int> m_fds;
    bool m_exhausted = false;
};

// Shown, not minimised and the focus window: what a user sees as "raised".
bool raised(QWindow &window)
{
    return window.isVisible() && !(window.windowStates() & Qt::WindowMinimized) &&
           QGuiApplication::focusWindow() == &window;
}

// A client process whose standard output is collected as it arrives.
struct Client {
    QProcess process;
    QByteArray out;

    void start()
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, [this] { out += process.readAll(); });
        process.start(QStringLiteral(KORVAN_CLIENT_PATH), {});
    }

    bool waitFor(const char *text, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return out.contains(text); }, ms);
    }

    ~Client()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondLaunchRaisesFirstAndExits();
    void staleLockFromKilledInstanceIsTakenOver();
    void showRequestRaisesTheWindow_data();
    void showRequestRaisesTheWindow();
    void showRequestBeforeTheWindowIsKept();
    void lockFailureLeavesTheRunningChannelAlone();
    void lockFailureRunsWithoutTheChannel();
};

void TestSingleInstance::secondLaunchRaisesFirstAndExits()
{
    TestEnvironment env;
    Client first;
    first.start();
    QVERIFY2(first.waitFor("[app] window shown"), first.out.constData());

    Client second;
    second.start();
    QVERIFY(second.process.waitForFinished(10000));
    second.out += second.process.readAll();
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY2(second.out.contains("already running; raised its window"), second.out.constData());
    // It quit before start-up went on: no core loaded, no window of its own.
    QVERIFY(!second.out.contains("[korvan-ffi]"));
    QVERIFY(!second.out.contains("[app] window shown"));

    QVERIFY2(first.waitFor("another launch asked to show the window"), first.out.constData());
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestSingleInstance::staleLockFromKilledInstanceIsTakenOver()
{
    TestEnvironment env;
    {
        Client crashed;
        crashed.start();
        QVERIFY2(crashed.waitFor("[app] window shown"), crashed.out.constData());
        crashed.process.kill();
        QVERIFY(crashed.process.waitForFinished(5000));
    }
    QVERIFY2(QFile::exists(env.root() + QStringLiteral("/runtime/korvan.lock")),
             "a killed instance leaves its lock behind");

    Client next;
    next.start();
    QVERIFY2(next.waitFor("[app] window shown"), next.out.constData());
}

void TestSingleInstance::showRequestRaisesTheWindow_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("hidden") << false;
    QTest::newRow("minimised") << true;
}

void TestSingleInstance::showRequestRaisesTheWindow()
{
    QFETCH(bool, minimised);
    TestEnvironment env;
    SingleInstance first(env.root() + QStringLiteral("/instance"));
    QVERIFY(first.acquire());
    QVERIFY(first.listening());
    QWindow window;
    window.resize(320, 240);
    if (minimised) {
        window.showMinimized();
        QVERIFY(window.windowStates() & Qt::WindowMinimized);
    }
    first.setWindow(&window);
    QVERIFY(!raised(window));

    SingleInstance later(env.root() + QStringLiteral("/instance"));
    QVERIFY(later.notifyPrimary());
    QTRY_VERIFY(raised(window));
}

void TestSingleInstance::showRequestBeforeTheWindowIsKept()
{
    TestEnvironment env;
    SingleInstance first(env.root() + QStringLiteral("/instance"));
    QVERIFY(first.acquire());
    QSignalSpy asked(&first, &SingleInstance::showRequested);

    // A second launch while the first is still starting: no window yet.
    SingleInstance later(env.root() + QStringLiteral("/instance"));
    QVERIFY(later.notifyPrimary());
    QTRY_COMPARE(asked.count(), 1);

    QWindow window;
    window.resize(320, 240);
    first.setWindow(&window);
    QTRY_VERIFY(raised(window));
}

void TestSingleInstance::lockFailureLeavesTheRunningChannelAlone()
{
    TestEnvironment env;
    const QString dir = env.root() + QStringLiteral("/instance");
    SingleInstance running(dir);
    QVERIFY(running.acquire());
    QSignalSpy asked(&running, &SingleInstance::showRequested);

    {
        SingleInstance unprotected(dir);
        bool proceeds = false;
        {
            NoFreeDescriptors full;
            QVERIFY(full.exhausted());
            proceeds = unprotected.acquire();
        }
        // Not "held": it starts, but it must not take the running instance's name away.
        QVERIFY(proceeds);
        QVERIFY(!unprotected.listening());
    }

    SingleInstance later(dir);
    QVERIFY(later.notifyPrimary());
    QTRY_COMPARE(asked.count(), 1);
}

void TestSingleInstance::lockFailureRunsWithoutTheChannel()
{
    TestEnvironment env;
    // The folder cannot exist: its parent is a file.
    QFile blocker(env.root() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance instance(blocker.fileName() + QStringLiteral("/instance"));
    QVERIFY(instance.acquire());
    QVERIFY(!instance.listening());

    clientLogFlush();
    QFile log(env.localAppData() + QStringLiteral("/korvan/korvan-client.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("running without the single-instance channel"), text.constData());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
