#include "app/startup.h"
#include "platform/clientlog.h"
#include "support/awaittask.h"
#include "support/testenvironment.h"
#include "tunnel/korvanffi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// Runs the real client and reads what start-up printed about the tunnel core.
class TestStartupCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coreLoadedOrNot_data();
    void coreLoadedOrNot();
    void hungRecoveryIsBounded();
};

void TestStartupCore::coreLoadedOrNot_data()
{
    QTest::addColumn<bool>("besideTheCore");
    QTest::addColumn<bool>("onSearchPath");
    QTest::addColumn<QString>("loadLine");
    QTest::addColumn<bool>("recoveryFails");
    const QString bin = QFileInfo(QStringLiteral(KORVAN_CLIENT_PATH)).absolutePath();
    QTest::newRow("from the executable's folder")
        << true << false << "[korvan-ffi] dylib loaded: " + bin + "/libkorvan.so" << false;
    QTest::newRow("by name from the search path")
        << false << true << "[korvan-ffi] dylib loaded: libkorvan.so" << false;
    QTest::newRow("missing") << false << false << "[korvan-ffi] dylib load FAILED: " << true;
}

void TestStartupCore::coreLoadedOrNot()
{
    QFETCH(bool, besideTheCore);
    QFETCH(bool, onSearchPath);
    QFETCH(QString, loadLine);
    QFETCH(bool, recoveryFails);
    TestEnvironment env;

    QString client = QStringLiteral(KORVAN_CLIENT_PATH);
    const QString bin = QFileInfo(client).absolutePath();
    if (!besideTheCore) {
        // A copy of the client in a folder without the core.
        const QString copy = env.root() + QStringLiteral("/alone/korvan");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QVERIFY(QFile::copy(client, copy));
        client = copy;
    }

    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KORVAN_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    if (onSearchPath)
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), bin);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(client, {});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAll();
    QCOMPARE(process.exitCode(), 0);

    const qsizetype loaded = out.indexOf(loadLine.toUtf8());
    const qsizetype recoveryFailed = out.indexOf("[korvan-bridge] recoverNetworking failed: ");
    const qsizetype shown = out.indexOf("[app] window shown");
    QVERIFY2(loaded >= 0, out.constData());
    QVERIFY2(shown > loaded, "the window opens after the core was loaded");
    QCOMPARE(recoveryFailed >= 0, recoveryFails);
    if (recoveryFails)
        QVERIFY(recoveryFailed > loaded && recoveryFailed < shown);

    // A loaded core was asked to recover before the window opened; its log says so.
    const QString coreLog = env.localAppData() + QStringLiteral("/korvan/korvan.log");
    QFile log(coreLog);
    QCOMPARE(log.open(QIODevice::ReadOnly) && log.readAll().contains("recover networking"),
             !recoveryFails);
}

// The recovery runs before the window exists: a core that never answers must not keep the
// window from opening.
void TestStartupCore::hungRecoveryIsBounded()
{
    TestEnvironment env;
    const QString faults = env.root() + QStringLiteral("/faults.json");
    env.setVariable("KORVAN_CORE_FAULTS", faults.toLocal8Bit());
    QFile file(faults);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"recover_delay_ms":3000})");
    file.close();

    auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(TestSupport::awaitTask(Startup::prepareTunnelCore(ffi, std::chrono::milliseconds(200)),
                                   2000));
    QVERIFY2(clock.elapsed() < 2000, "start-up went on within the limit");
    clientLogFlush();
    QFile log(*clientLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(
        "[app] network recovery did not return in 200ms; starting without it"));
}

QTEST_GUILESS_MAIN(TestStartupCore)
#include "tst_startupcore.moc"
