#include "support/testenvironment.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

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
        QDeadlineTimer deadline(ms);
        while (!out.contains(text) && !deadline.hasExpired())
            QTest::qWait(20);
        return out.contains(text);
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
