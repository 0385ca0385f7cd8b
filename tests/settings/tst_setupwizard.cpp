// The setup assistant's answers and its finish, against the stand-in core.
#include "settings/setupwizard.h"
#include "tunnel/tunnelfixture.h"

#include <QSignalSpy>

class TestSetupWizard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextNeedsAnAnswer();
    void allSkippedChangesNothing();
    void answersAreApplied();
    void anywhereElseLeavesIpv6();
    void answerBackSkipKeepsTheAnswer();
    void secondFinishJoinsTheFirst();
    void refusedAutostartStillAppliesTheRest();
};

void TestSetupWizard::nextNeedsAnAnswer()
{
    TunnelFixture f;
    SetupWizard wizard(f.tunnel->settings(), &f.prefs);
    QVERIFY(!wizard.canGoNext());
    wizard.next();
    QCOMPARE(wizard.page(), 0);
    wizard.setRestrictiveRegion(false);
    QVERIFY(wizard.canGoNext());
    wizard.next();
    QCOMPARE(wizard.page(), 1);
    QVERIFY(!wizard.canGoNext());
    wizard.back();
    QCOMPARE(wizard.page(), 0);
    wizard.back();
    QCOMPARE(wizard.page(), 0);
    for (int i = 0; i < 8; ++i)
        wizard.skip();
    QCOMPARE(wizard.page(), SetupWizard::donePage);
    wizard.back(); // the done page has no way back
    QCOMPARE(wizard.page(), SetupWizard::donePage);
}

void TestSetupWizard::allSkippedChangesNothing()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    SetupWizard wizard(f.tunnel->settings(), &f.prefs);
    for (int i = 0; i < 5; ++i)
        wizard.skip();
    QVERIFY(!wizard.anyAnswer());
    QSignalSpy finished(&wizard, &SetupWizard::finished);
    QCOMPARE(failureOf(wizard.finish()), QString());
    QCOMPARE(finished.count(), 1);
    QVERIFY(SetupWizard::seen(f.prefs));
    for (const char *key : {"kill_switch", "system_kill_switch", "disable_ipv6", "dns_upstream",
                            "autostart", "auto_connect"})
        QVERIFY2(!f.prefs.contains(QString::fromLatin1(key)), key);
}

void TestSetupWizard::answersAreApplied()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    TunnelSettings *s = f.tunnel->settings();
    QVERIFY(awaitOp(s->setDisableIPv6(false)));
    SetupWizard wizard(s, &f.prefs);
    wizard.setRestrictiveRegion(true);
    wizard.setPublicWifi(true);
    wizard.setAutostart(true);
    wizard.setDnsUpstream(QStringLiteral("9.9.9.9:53"));
    wizard.setAutoConnect(true);
    QCOMPARE(failureOf(wizard.finish()), QString());
    QVERIFY(s->systemKillSwitch() && s->disableIPv6() && s->killSwitch() && s->autostart() &&
            s->autoConnect());
    QCOMPARE(s->dnsUpstream(), QStringLiteral("9.9.9.9:53"));
    QCOMPARE(f.prefs.boolean(QStringLiteral("autostart")), true);
    QCOMPARE(f.prefs.boolean(QStringLiteral("auto_connect")), true);
    // The stand-in core's registration is real: an XDG autostart entry.
    QVERIFY(
        QFileInfo::exists(f.m_env.root() + QStringLiteral("/.config/autostart/korvan.desktop")) ||
        QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") +
                          QStringLiteral("/autostart/korvan.desktop")));
    QVERIFY(SetupWizard::seen(f.prefs));
    QVERIFY(awaitOp(s->setAutostart(false)));
}

void TestSetupWizard::anywhereElseLeavesIpv6()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    TunnelSettings *s = f.tunnel->settings();
    QVERIFY(awaitOp(s->setSystemKillSwitch(true)));
    QVERIFY(awaitOp(s->setDisableIPv6(false)));
    SetupWizard wizard(s, &f.prefs);
    wizard.setRestrictiveRegion(false);
    QCOMPARE(failureOf(wizard.finish()), QString());
    QVERIFY(!s->systemKillSwitch());
    QVERIFY(!s->disableIPv6());
}

void TestSetupWizard::answerBackSkipKeepsTheAnswer()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    SetupWizard wizard(f.tunnel->settings(), &f.prefs);
    wizard.skip();
    wizard.setPublicWifi(true);
    wizard.back();
    wizard.skip();
    QCOMPARE(wizard.page(), 1);
    QCOMPARE(wizard.publicWifi(), QVariant(true));
    wizard.skip();
    QCOMPARE(failureOf(wizard.finish()), QString());
    QVERIFY(f.tunnel->settings()->killSwitch());
}

void TestSetupWizard::secondFinishJoinsTheFirst()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(QStringLiteral("127.0.0.1:9"))}));
    f.tunnel->settings()->setDesktopVpnEnabled(false);
    QVERIFY(awaitOp(f.tunnel->controller()->connect()));
    // Connected, the kill switch goes to the core, which holds it a while.
    f.setFaults({{"kill_switch_delay_ms", 300}});
    SetupWizard wizard(f.tunnel->settings(), &f.prefs);
    wizard.setPublicWifi(true);
    QSignalSpy finished(&wizard, &SetupWizard::finished);
    const TunnelOperation first = wizard.finish();
    QVERIFY(wizard.finishing());
    const TunnelOperation second = wizard.finish();
    QVERIFY(awaitOp(second));
    QVERIFY(first.isFinished());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!wizard.finishing());
    QVERIFY(f.tunnel->settings()->killSwitch());
}

// The refusal is told, and every other answer is still applied and completion recorded.
void TestSetupWizard::refusedAutostartStillAppliesTheRest()
{
    TunnelFixture f;
    QVERIFY(awaitOp(f.tunnel->loadConfig()));
    TunnelSettings *s = f.tunnel->settings();
    SetupWizard wizard(s, &f.prefs);
    wizard.setPublicWifi(true);
    wizard.setAutostart(true);
    wizard.setDnsUpstream(QStringLiteral("94.140.14.14:53"));
    wizard.setAutoConnect(true);
    f.setFaults({{"autostart_error", "access denied"}});
    QSignalSpy finished(&wizard, &SetupWizard::finished);
    QCOMPARE(failureOf(wizard.finish()), QStringLiteral("access denied"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("access denied"));
    QVERIFY(!s->autostart());
    QVERIFY(s->killSwitch());
    QCOMPARE(s->dnsUpstream(), QStringLiteral("94.140.14.14:53"));
    QVERIFY(s->autoConnect());
    QVERIFY(SetupWizard::seen(f.prefs));
}

QTEST_GUILESS_MAIN(TestSetupWizard)
#include "tst_setupwizard.moc"
