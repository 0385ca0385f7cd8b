#include "platform/clientlog.h"
#include "platform/platformlog.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeSized(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(f.resize(size));
}
} // namespace

class TestClientLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesKeepCallOrderAndFormat();
    void rotationThreshold_data();
    void rotationThreshold();
    void rotationReplacesOlderCopy();
    void unrotatableFileIsTruncatedPastTwiceTheThreshold();
    void noFolderMeansSilence();
    void removedFolderStaysRemovedWhenThePathMoves();
    void qtAndQmlWarningsReachTheFile();
    void noLineLostAtExit();
};

void TestClientLog::linesKeepCallOrderAndFormat()
{
    TestEnvironment env;
    const auto path = clientLogPath();
    QVERIFY(path.has_value());
    QCOMPARE(*path, env.localAppData() + QStringLiteral("/korvan/korvan-client.log"));

    const int count = 500;
    for (int i = 0; i < count; ++i)
        clientLog(QStringLiteral("[test] line %1").arg(i));
    clientLogFlush();

    const QList<QByteArray> lines = readAll(*path).split('\n');
    QCOMPARE(lines.size(), count + 1);
    QVERIFY(lines.last().isEmpty());
    static const QRegularExpression format(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} \[test\] line (\d+)$)"));
    for (int i = 0; i < count; ++i) {
        const auto m = format.match(QString::fromUtf8(lines.at(i)));
        QVERIFY2(m.hasMatch(), lines.at(i).constData());
        QCOMPARE(m.captured(1).toInt(), i);
    }
}

void TestClientLog::rotationThreshold_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("rotated");
    QTest::newRow("exactly 2 MiB") << qint64(2097152) << false;
    QTest::newRow("one byte more") << qint64(2097153) << true;
}

void TestClientLog::rotationThreshold()
{
    QFETCH(qint64, size);
    QFETCH(bool, rotated);
    TestEnvironment env;
    clientLog(QStringLiteral("create folder"));
    clientLogFlush();
    const QString path = *clientLogPath();
    writeSized(path, size);

    clientLog(QStringLiteral("next"));
    clientLogFlush();

    QCOMPARE(QFile::exists(path + QStringLiteral(".1")), rotated);
    const qint64 expected = rotated ? 0 : size;
    QVERIFY(QFile(path).size() > expected);
    QVERIFY(readAll(path).endsWith(" next\n"));
    if (rotated)
        QCOMPARE(QFile(path + QStringLiteral(".1")).size(), size);
}

void TestClientLog::rotationReplacesOlderCopy()
{
    TestEnvironment env;
    clientLog(QStringLiteral("create folder"));
    clientLogFlush();
    const QString path = *clientLogPath();
    for (int round = 0; round < 2; ++round) {
        writeSized(path, 2097153 + round);
        clientLog(QStringLiteral("after rotation %1").arg(round));
        clientLogFlush();
        QCOMPARE(QFile(path + QStringLiteral(".1")).size(), 2097153 + round);
        QVERIFY(QFile(path).size() < 100);
    }
}

void TestClientLog::unrotatableFileIsTruncatedPastTwiceTheThreshold()
{
    TestEnvironment env;
    clientLog(QStringLiteral("create folder"));
    clientLogFlush();
    const QString path = *clientLogPath();
    // A folder named like the rotated copy makes every rename fail.
    QVERIFY(QDir().mkpath(path + QStringLiteral(".1/blocker")));

    writeSized(path, 2097153);
    clientLog(QStringLiteral("kept growing"));
    clientLogFlush();
    QVERIFY(QFile(path).size() > 2097153);

    writeSized(path, ClientLogLimits::truncateThreshold + 1);
    clientLog(QStringLiteral("after truncation"));
    clientLogFlush();
    QVERIFY(QFile(path).size() < 100);
    QVERIFY(readAll(path).endsWith(" after truncation\n"));
}

void TestClientLog::noFolderMeansSilence()
{
    TestEnvironment env;
    for (const char *v : {"LOCALAPPDATA", "XDG_DATA_HOME", "HOME"})
        env.setVariable(v, std::nullopt);
    QVERIFY(!clientLogPath().has_value());
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(env.root()));
    clientLog(QStringLiteral("nowhere to go"));
    clientLogFlush();
    QDir::setCurrent(cwd);
    // Nothing relative to the working directory, nothing under the root of the temp folder.
    QCOMPARE(QDir(env.root()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFile::exists(env.root() + QStringLiteral("/korvan")));

    // A relative LOCALAPPDATA is no folder either.
    env.setVariable("LOCALAPPDATA", QByteArray("relative/dir"));
    QVERIFY(!clientLogPath().has_value());
}

void TestClientLog::removedFolderStaysRemovedWhenThePathMoves()
{
    TestEnvironment env;
    const QString first = env.localAppData() + QStringLiteral("/korvan");
    clientLog(QStringLiteral("[test] first"));
    clientLogFlush();
    QVERIFY(QFile::exists(first + QStringLiteral("/korvan-client.log")));

    QVERIFY(QDir(first).removeRecursively());
    const QString moved = env.root() + QStringLiteral("/moved");
    env.setVariable("LOCALAPPDATA", moved.toLocal8Bit());
    clientLog(QStringLiteral("[test] second"));
    clientLogFlush();
    QVERIFY(!QFile::exists(first));
    QVERIFY(readAll(moved + QStringLiteral("/korvan/korvan-client.log")).contains("[test] second"));

    // At the same path a removed file comes back with the next line.
    QVERIFY(QDir(moved).removeRecursively());
    clientLog(QStringLiteral("[test] third"));
    clientLogFlush();
    QVERIFY(readAll(moved + QStringLiteral("/korvan/korvan-client.log")).contains("[test] third"));
}

void TestClientLog::qtAndQmlWarningsReachTheFile()
{
    TestEnvironment env;
    installClientLogMessageHandler();
    qCWarning(lcPlatform) << "store refused the key";
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property int size: missingName.width }",
                          QUrl(QStringLiteral("file:///broken/Broken.qml")));
        std::unique_ptr<QObject> created(component.create());
        QVERIFY(created);
    }
    qInstallMessageHandler(nullptr);
    clientLogFlush();
    const QByteArray log = readAll(*clientLogPath());
    QVERIFY2(log.contains(" [korvan.platform] warning: store refused the key\n"), log.constData());
    QVERIFY2(log.contains("Broken.qml:2") && log.contains("missingName is not defined"),
             log.constData());
}

void TestClientLog::noLineLostAtExit()
{
    // A process that logs and leaves at once: the writer's queue is drained on the way out,
    // while the statics it needs still exist. How far the writer lags at exit varies, so a
    // few children are run.
    for (int run = 0; run < 20; ++run) {
        TestEnvironment env;
        QProcess child;
        QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
        vars.insert(QStringLiteral("LOCALAPPDATA"), env.localAppData());
        vars.insert(QStringLiteral("KORVAN_CLIENTLOG_EXIT_LINES"), QStringLiteral("5000"));
        child.setProcessEnvironment(vars);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> lines = readAll(*clientLogPath()).split('\n');
        QCOMPARE(lines.size(), 5001);
        QVERIFY(lines.at(4999).endsWith(" [exit] line 4999"));
    }
}

int main(int argc, char **argv)
{
    // The child of noLineLostAtExit: logs, then exits without waiting for the writer.
    if (const int lines = qEnvironmentVariableIntValue("KORVAN_CLIENTLOG_EXIT_LINES")) {
        for (int i = 0; i < lines; ++i)
            clientLog(QStringLiteral("[exit] line %1").arg(i));
        std::exit(0);
    }
    QCoreApplication app(argc, argv);
    TestClientLog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clientlog.moc"
