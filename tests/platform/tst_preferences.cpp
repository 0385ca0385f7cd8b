#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTest>

class TestPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryTypeAcrossReopen();
    void wrongTypeReadsAsAbsent_data();
    void wrongTypeReadsAsAbsent();
    void containsAndRemove();
    void handEditedFileKeepsTypes();
    void corruptFileReadsEmpty();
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

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
