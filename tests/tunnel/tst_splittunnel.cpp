#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/testenvironment.h"
#include "tunnel/splittunnelprovider.h"

#include <QSignalSpy>
#include <QTest>

using TestSupport::awaitTask;

namespace {
struct Pushes {
    QList<std::pair<QStringList, QStringList>> calls;
    SplitTunnelProvider::CorePush fn()
    {
        return [this](const QStringList &ips, const QStringList &domains) {
            calls.append({ips, domains});
        };
    }
};
} // namespace

class TestSplitTunnel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsStoredRulesWithDefaults();
    void mirroring_data();
    void mirroring();
    void sameSetTwiceStoresNothing();
    void resetClearsCoreExclusions();
};

void TestSplitTunnel::loadsStoredRulesWithDefaults()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    Pushes pushes;
    SplitTunnelProvider p(&prefs, pushes.fn());
    QVERIFY(awaitTask(p.loadRules()));
    QCOMPARE(p.rules(), SplitTunnelRules());

    prefs.setText(QStringLiteral("split_mode"), QStringLiteral("exclude"));
    prefs.setTextList(QStringLiteral("split_excluded_ips"), {QStringLiteral("10.0.0.0/8")});
    prefs.setTextList(QStringLiteral("split_excluded_domains"), {QStringLiteral("a.example")});
    prefs.setBoolean(QStringLiteral("split_apps"), true); // wrong type: default
    QSignalSpy spy(&p, &SplitTunnelProvider::changed);
    QVERIFY(awaitTask(p.loadRules()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p.rules().excludedIPs, QStringList{QStringLiteral("10.0.0.0/8")});
    QCOMPARE(p.rules().excludedDomains, QStringList{QStringLiteral("a.example")});
    QVERIFY(p.rules().apps.isEmpty());
    QVERIFY(pushes.calls.isEmpty());
}

void TestSplitTunnel::mirroring_data()
{
    QTest::addColumn<QStringList>("before");   // excluded domains before
    QTest::addColumn<QStringList>("mirrored"); // mirror set before
    QTest::addColumn<QStringList>("wanted");   // what the policy asks for
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("mirrorAfter");

    QTest::newRow("duplicate with spaces and empty text added once")
        << QStringList{QStringLiteral("keep.example")} << QStringList()
        << QStringList{QStringLiteral("b.example"), QStringLiteral("  b.example "), QString(),
                       QStringLiteral("  ")}
        << QStringList{QStringLiteral("keep.example"), QStringLiteral("b.example")}
        << QStringList{QStringLiteral("b.example")};
    QTest::newRow("dropped domain removed, others untouched")
        << QStringList{QStringLiteral("user.example"), QStringLiteral("old.example")}
        << QStringList{QStringLiteral("old.example")} << QStringList{QStringLiteral("new.example")}
        << QStringList{QStringLiteral("user.example"), QStringLiteral("new.example")}
        << QStringList{QStringLiteral("new.example")};
    QTest::newRow("domain listed before the policy is removed when the policy drops it")
        << QStringList{QStringLiteral("both.example")}
        << QStringList{QStringLiteral("both.example")} << QStringList() << QStringList()
        << QStringList();
    QTest::newRow("only the first occurrence goes")
        << QStringList{QStringLiteral("x.example"), QStringLiteral("x.example")}
        << QStringList{QStringLiteral("x.example")} << QStringList()
        << QStringList{QStringLiteral("x.example")} << QStringList();
}

void TestSplitTunnel::mirroring()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, mirrored);
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, after);
    QFETCH(QStringList, mirrorAfter);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    prefs.setTextList(QStringLiteral("split_excluded_domains"), before);
    prefs.setTextList(QStringLiteral("split_mirrored_domains_v1"), mirrored);
    Pushes pushes;
    SplitTunnelProvider p(&prefs, pushes.fn());
    QVERIFY(awaitTask(p.loadRules()));

    QVERIFY(awaitTask(p.syncExcludedDomains(wanted)));
    QCOMPARE(p.rules().excludedDomains, after);
    QCOMPARE(p.mirroredDomains(), mirrorAfter);
    QCOMPARE(pushes.calls.size(), 1);
    QCOMPARE(pushes.calls.last().second, after);
    // Stored: a fresh holder reads the same state back.
    SplitTunnelProvider reread(&prefs, {});
    QVERIFY(awaitTask(reread.loadRules()));
    QCOMPARE(reread.rules().excludedDomains, after);
    QCOMPARE(reread.mirroredDomains(), mirrorAfter);
}

void TestSplitTunnel::sameSetTwiceStoresNothing()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    Pushes pushes;
    SplitTunnelProvider p(&prefs, pushes.fn());
    QVERIFY(awaitTask(p.loadRules()));
    const QStringList set{QStringLiteral("a.example"), QStringLiteral("b.example")};
    QVERIFY(awaitTask(p.syncExcludedDomains(set)));
    QCOMPARE(pushes.calls.size(), 1);
    QSignalSpy spy(&p, &SplitTunnelProvider::changed);
    QVERIFY(awaitTask(p.syncExcludedDomains(set)));
    QCOMPARE(pushes.calls.size(), 1);
    QCOMPARE(spy.count(), 0);
}

void TestSplitTunnel::resetClearsCoreExclusions()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    prefs.setTextList(QStringLiteral("split_excluded_ips"), {QStringLiteral("192.0.2.0/24")});
    Pushes pushes;
    SplitTunnelProvider p(&prefs, pushes.fn());
    QVERIFY(awaitTask(p.loadRules()));
    QVERIFY(awaitTask(p.syncExcludedDomains({QStringLiteral("a.example")})));
    QVERIFY(awaitTask(p.resetForAccountChange()));
    QCOMPARE(pushes.calls.last(), std::make_pair(QStringList(), QStringList()));
    QCOMPARE(p.rules(), SplitTunnelRules());
    QCOMPARE(prefs.textList(QStringLiteral("split_excluded_ips")), QStringList());
    QCOMPARE(prefs.textList(QStringLiteral("split_mirrored_domains_v1")), QStringList());
}

QTEST_GUILESS_MAIN(TestSplitTunnel)
#include "tst_splittunnel.moc"
