#include "platform/clientlog.h"
#include "platform/preferences.h"
#include "support/filedamage.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

namespace {

const QString killSwitchKey = QStringLiteral("kill_switch");
const QString dnsKey = QStringLiteral("dns_upstream");
const QString favouritesKey = QStringLiteral("favorite_configs");
const QStringList favourites{QStringLiteral("10.0.0.1:443"), QStringLiteral("10.0.0.2:443")};

// What a user set up and would not want to lose to a damaged file: the kill switch on, a DNS
// of their own, favourites, split domains, the wizard seen.
void storeGoodState(const QString &path)
{
    Preferences p(path);
    p.setBoolean(killSwitchKey, true);
    p.setText(dnsKey, QStringLiteral("9.9.9.9:53"));
    p.setTextList(favouritesKey, favourites);
    p.setTextList(QStringLiteral("split_excluded_domains"), {QStringLiteral("bank.example")});
    p.setBoolean(QStringLiteral("setup_wizard_seen"), true);
    p.sync();
    // A later change on its own: the copy holds it too.
    p.setText(dnsKey, QStringLiteral("94.140.14.14:53"));
    p.sync();
}

void verifyGoodState(const Preferences &p)
{
    QCOMPARE(p.boolean(killSwitchKey), true);
    QCOMPARE(p.text(dnsKey), QStringLiteral("94.140.14.14:53"));
    QCOMPARE(p.textList(favouritesKey), favourites);
    QCOMPARE(p.textList(QStringLiteral("split_excluded_domains")),
             QStringList{QStringLiteral("bank.example")});
    QCOMPARE(p.boolean(QStringLiteral("setup_wizard_seen")), true);
}

QByteArray clientLogText()
{
    clientLogFlush();
    QFile file(*clientLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool parses(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && QJsonDocument::fromJson(file.readAll()).isObject();
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryTypeAcrossReopen();
    void wrongTypeReadsAsAbsent_data();
    void wrongTypeReadsAsAbsent();
    void containsAndRemove();
    void handEditedFileKeepsTypes();
    void corruptFileReadsEmpty();
    void damagedFileComesBackFromTheCopy_data();
    void damagedFileComesBackFromTheCopy();
    void damagedFileWithoutCopyStartsFromDefaults_data();
    void damagedFileWithoutCopyStartsFromDefaults();
    void readOnlyFolderKeepsSettingsInMemory();
    void backgroundWritesKeepTheirOrderAndRetry();
};

void TestPreferences::roundTripsEveryTypeAcrossReopen()
{
    TestEnvironment env;
    {
        Preferences p(env.preferencesFile());
        p.setText(QStringLiteral("text"), QStringLiteral("héllo / мир"));
        p.setText(QStringLiteral("empty"), QString());
        p.setBoolean(QStringLiteral("flag"), false);
        p.setInteger(QStringLiteral("count"), -42);
        p.setInteger(QStringLiteral("big"), 4'000'000'000LL);
        p.setTextList(QStringLiteral("list"), {QStringLiteral("a"), QStringLiteral("b c")});
        p.setTextList(QStringLiteral("nolist"), {});
    }
    Preferences p(env.preferencesFile());
    QCOMPARE(p.text(QStringLiteral("text")), QStringLiteral("héllo / мир"));
    QCOMPARE(p.text(QStringLiteral("empty")), QString());
    QCOMPARE(p.boolean(QStringLiteral("flag")), false);
    QCOMPARE(p.integer(QStringLiteral("count")), -42);
    QCOMPARE(p.integer(QStringLiteral("big")), 4'000'000'000LL);
    QCOMPARE(p.textList(QStringLiteral("list")),
             (QStringList{QStringLiteral("a"), QStringLiteral("b c")}));
    QCOMPARE(p.textList(QStringLiteral("nolist")), QStringList());
    QVERIFY(!p.text(QStringLiteral("missing")).has_value());
}

void TestPreferences::wrongTypeReadsAsAbsent_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    const QStringList kinds{QStringLiteral("text"), QStringLiteral("bool"), QStringLiteral("int"),
                            QStringLiteral("list")};
    for (const QString &stored : kinds)
        for (const QString &asked : kinds)
            if (stored != asked)
                QTest::addRow("%s as %s", qPrintable(stored), qPrintable(asked)) << stored << asked;
}

void TestPreferences::wrongTypeReadsAsAbsent()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    TestEnvironment env;
    const QString key = QStringLiteral("k");
    {
        Preferences p(env.preferencesFile());
        // Values that a lax store would convert: "true", "1", 1, ["1"].
        if (stored == QLatin1String("text"))
            p.setText(key, QStringLiteral("true"));
        else if (stored == QLatin1String("bool"))
            p.setBoolean(key, true);
        else if (stored == QLatin1String("int"))
            p.setInteger(key, 1);
        else
            p.setTextList(key, {QStringLiteral("1")});
    }
    Preferences p(env.preferencesFile());
    QVERIFY(p.contains(key));
    if (asked == QLatin1String("text"))
        QVERIFY(!p.text(key).has_value());
    else if (asked == QLatin1String("bool"))
        QVERIFY(!p.boolean(key).has_value());
    else if (asked == QLatin1String("int"))
        QVERIFY(!p.integer(key).has_value());
    else
        QVERIFY(!p.textList(key).has_value());
}

void TestPreferences::containsAndRemove()
{
    TestEnvironment env;
    Preferences p(env.preferencesFile());
    QVERIFY(!p.contains(QStringLiteral("a")));
    p.setBoolean(QStringLiteral("a"), true);
    QVERIFY(p.contains(QStringLiteral("a")));
    p.remove(QStringLiteral("a"));
    QVERIFY(!p.contains(QStringLiteral("a")));
    p.sync();
    QVERIFY(!Preferences(env.preferencesFile()).contains(QStringLiteral("a")));
}

void TestPreferences::handEditedFileKeepsTypes()
{
    TestEnvironment env;
    QFile f(env.preferencesFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"half": 1.5, "whole": 7.0, "mixed": ["a", 2], "flag": "false", "n": null})");
    f.close();
    Preferences p(env.preferencesFile());
    QVERIFY(!p.integer(QStringLiteral("half")).has_value());
    QCOMPARE(p.integer(QStringLiteral("whole")), 7);
    QVERIFY(!p.textList(QStringLiteral("mixed")).has_value());
    QVERIFY(!p.boolean(QStringLiteral("flag")).has_value());
    QCOMPARE(p.text(QStringLiteral("flag")), QStringLiteral("false"));
    QVERIFY(!p.text(QStringLiteral("n")).has_value());
}

void TestPreferences::corruptFileReadsEmpty()
{
    TestEnvironment env;
    QFile f(env.preferencesFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    Preferences p(env.preferencesFile());
    QVERIFY(!p.text(QStringLiteral("x")).has_value());
    p.setText(QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(p.text(QStringLiteral("x")), QStringLiteral("y"));
}

void TestPreferences::damagedFileComesBackFromTheCopy_data()
{
    QTest::addColumn<QString>("damage");
    for (const QString &damage : TestSupport::fileDamages)
        QTest::newRow(qPrintable(damage)) << damage;
}

void TestPreferences::damagedFileComesBackFromTheCopy()
{
    QFETCH(QString, damage);
    TestEnvironment env;
    // The user's own file, where the client keeps it.
    const QString path = Preferences::defaultFilePath();
    QVERIFY(path.startsWith(env.root()));
    storeGoodState(path);
    QVERIFY(TestSupport::damageFile(path, damage));
    // A raw NUL inside a text gets past the JSON parser; the others do not.
    QCOMPARE(parses(path), damage == TestSupport::fileDamages.at(4));
    const qsizetype logStart = clientLogText().size();

    {
        Preferences p(path);
        verifyGoodState(p);
        QCOMPARE(p.recovery(), Preferences::Recovery::FromCopy);
        // The damaged file is kept for a look, not overwritten.
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".bad")));
        QCOMPARE(QFileInfo(path + QStringLiteral(".bad")).isDir(),
                 damage == TestSupport::fileDamages.at(3));
        const QByteArray log = clientLogText().mid(logStart);
        QVERIFY2(log.contains(QStringLiteral("%1 is damaged").arg(path).toUtf8()), log);
        QVERIFY2(log.contains(QStringLiteral("moved to %1.bad").arg(path).toUtf8()), log);
        QVERIFY2(log.contains(QStringLiteral("restored from %1.bak").arg(path).toUtf8()), log);
        // The file is whole again before anything changes.
        QVERIFY(parses(path));
    }
    // Restored once: the next start reads the file as it is.
    Preferences again(path);
    verifyGoodState(again);
    QCOMPARE(again.recovery(), Preferences::Recovery::None);
}

void TestPreferences::damagedFileWithoutCopyStartsFromDefaults_data()
{
    damagedFileComesBackFromTheCopy_data();
}

void TestPreferences::damagedFileWithoutCopyStartsFromDefaults()
{
    QFETCH(QString, damage);
    TestEnvironment env;
    const QString path = Preferences::defaultFilePath();
    storeGoodState(path);
    QVERIFY(TestSupport::damageFile(path, damage));
    const QString copy = path + QStringLiteral(".bak");
    if (QFileInfo::exists(copy))
        QVERIFY(TestSupport::damageFile(copy, TestSupport::fileDamages.at(0)));
    const qsizetype logStart = clientLogText().size();

    Preferences p(path);
    QVERIFY(!p.contains(killSwitchKey));
    QCOMPARE(p.recovery(), Preferences::Recovery::Defaults);
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".bad")));
    const QByteArray log = clientLogText().mid(logStart);
    QVERIFY2(log.contains(QStringLiteral("moved to %1.bad").arg(path).toUtf8()), log);
    QVERIFY2(log.contains("no good copy"), log);
    p.setBoolean(killSwitchKey, false);
    p.sync();
    QVERIFY(parses(path));
}

void TestPreferences::readOnlyFolderKeepsSettingsInMemory()
{
    TestEnvironment env;
    const QString path = Preferences::defaultFilePath();
    storeGoodState(path);
    QFile onDisk(path);
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    const QByteArray good = onDisk.readAll();
    onDisk.close();
    const qsizetype logStart = clientLogText().size();
    {
        TestSupport::ReadOnlyFolder folder(QFileInfo(path).path());
        if (!folder.ok())
            QSKIP("no folder here can be made read-only");
        Preferences p(path);
        verifyGoodState(p);
        p.setBoolean(killSwitchKey, false);
        p.setTextList(favouritesKey, {});
        QVERIFY(!p.sync());
        // The client goes on with what the user chose.
        QCOMPARE(p.boolean(killSwitchKey), false);
        QCOMPARE(p.textList(favouritesKey), QStringList());
        const QByteArray log = clientLogText().mid(logStart);
        QVERIFY2(log.contains(QStringLiteral("%1 not written").arg(path).toUtf8()), log);
    }
    // The good file is as it was.
    QVERIFY(onDisk.open(QIODevice::ReadOnly));
    QCOMPARE(onDisk.readAll(), good);
    verifyGoodState(Preferences(path));
}

// Writes off the caller's thread: the file never ends on older values than the last asked
// for, and one that failed is made by the next write, with or without a change meanwhile.
void TestPreferences::backgroundWritesKeepTheirOrderAndRetry()
{
    TestEnvironment env;
    const QString path = Preferences::defaultFilePath();
    const QString round = QStringLiteral("round");
    Preferences p(path);
    p.setInteger(round, -2);
    QVERIFY(p.sync());
    {
        TestSupport::ReadOnlyFolder folder(QFileInfo(path).path());
        if (!folder.ok())
            QSKIP("no folder here can be made read-only");
        p.setInteger(round, -1);
        QFuture<bool> failed = p.syncSoon();
        failed.waitForFinished();
        QVERIFY(!failed.result());
    }
    QFuture<bool> retried = p.syncSoon();
    retried.waitForFinished();
    QVERIFY(retried.result());
    QCOMPARE(Preferences(path).integer(round), -1);

    QList<QFuture<bool>> writes;
    for (int i = 0; i < 40; ++i) {
        p.setInteger(round, i);
        // Large enough that a write is still under way when the next is asked for.
        p.setText(QStringLiteral("bulk"), QString(200'000, QChar(u'a' + i % 26)));
        writes.append(p.syncSoon());
    }
    for (QFuture<bool> &write : writes) {
        write.waitForFinished();
        QVERIFY(write.result());
    }
    QCOMPARE(Preferences(path).integer(round), 39);
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
