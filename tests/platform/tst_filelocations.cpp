#include "platform/filelocations.h"
#include "support/testenvironment.h"

#include <QTest>

class TestFileLocations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void localAppData_data();
    void localAppData();
    void userFolders();
};

void TestFileLocations::localAppData_data()
{
    QTest::addColumn<QByteArray>("localAppData");
    QTest::addColumn<QByteArray>("xdgData");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected"); // empty: none
    QTest::newRow("LOCALAPPDATA wins")
        << QByteArray("/la") << QByteArray("/xdg") << QByteArray("/h") << "/la";
    QTest::newRow("XDG data home")
        << QByteArray() << QByteArray("/xdg") << QByteArray("/h") << "/xdg";
    QTest::newRow("HOME fallback")
        << QByteArray() << QByteArray() << QByteArray("/h") << "/h/.local/share";
    QTest::newRow("relative ignored")
        << QByteArray("rel") << QByteArray("rel2") << QByteArray("/h") << "/h/.local/share";
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << "";
}

void TestFileLocations::localAppData()
{
    QFETCH(QByteArray, localAppData);
    QFETCH(QByteArray, xdgData);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    TestEnvironment env;
    auto set = [&](const char *name, const QByteArray &v) {
        env.setVariable(name, v.isEmpty() ? std::nullopt : std::optional<QByteArray>(v));
    };
    set("LOCALAPPDATA", localAppData);
    set("XDG_DATA_HOME", xdgData);
    set("HOME", home);
    const auto dir = FileLocations::localAppData();
    if (expected.isEmpty()) {
        QVERIFY(!dir.has_value());
        QVERIFY(!FileLocations::coreLogPath().has_value());
    } else {
        QCOMPARE(dir, expected);
        QCOMPARE(FileLocations::coreLogPath(), expected + QStringLiteral("/korvan/korvan.log"));
    }
}

void TestFileLocations::userFolders()
{
    TestEnvironment env;
    QVERIFY(!FileLocations::downloads().isEmpty());
    QVERIFY(!FileLocations::documents().isEmpty());
    QVERIFY(FileLocations::runtimeDir().startsWith(env.root()));
}

QTEST_GUILESS_MAIN(TestFileLocations)
#include "tst_filelocations.moc"
