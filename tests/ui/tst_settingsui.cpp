// The settings tab in the real window over the real root, dev server and stand-in core, driven
// by keyboard as a user without a mouse (and a screen reader) would: controls by their names.
#include "app/localeprovider.h"
#include "app/themeprovider.h"
#include "platform/filelocations.h"
#include "settingsclient.h"
#include "tunnel/tunnelcontroller.h"
#include "tunnel/tunnelsettings.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>

class TestSettingsUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void switchReachesItsSetterAndSurvivesARestart_data();
    void switchReachesItsSetterAndSurvivesARestart();
    void sheetChoiceByKeyboardSurvivesARestart_data();
    void sheetChoiceByKeyboardSurvivesARestart();
    void escapeClosesEachSheetUnchanged_data();
    void escapeClosesEachSheetUnchanged();
    void arrowsFollowTheReadingDirection_data();
    void arrowsFollowTheReadingDirection();
    void focusedTileScrollsIntoSight();
    void licencesPageByKeyboard();
    void logCopyReachesTheClipboard();
    void killSwitchWhileConnectedReachesTheCore();
    void vpnModeWhileConnectedAppliesAtTheNextStart();
    void ipv6LockedWhileStartingAndFreeInError();
    void autostartForReal();
    void autostartRefusedFlipsBackAndSaysWhy();
    void cleanupTestCase();

private:
    QObject *holder(const QString &which) const;
    std::unique_ptr<SettingsClient> m_client;
};

QObject *TestSettingsUi::holder(const QString &which) const
{
    if (which == "theme")
        return m_client->app->theme();
    return m_client->settings();
}

void TestSettingsUi::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QVERIFY(SettingsClient::core()->init());
    m_client = std::make_unique<SettingsClient>();
    QVERIFY(m_client->server.isRunning());
    QVERIFY(m_client->start());
    QVERIFY(m_client->signIn());
}

void TestSettingsUi::init()
{
    QVERIFY(m_client->openSettings());
}

void TestSettingsUi::cleanupTestCase()
{
    m_client.reset();
}

void TestSettingsUi::switchReachesItsSetterAndSurvivesARestart_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("VPN mode") << qtTrId("vpnMode") << QByteArray("desktopVpnEnabled");
    QTest::newRow("auto-connect") << qtTrId("autoConnect") << QByteArray("autoConnect");
    QTest::newRow("kill switch") << qtTrId("killSwitch") << QByteArray("killSwitch");
    QTest::newRow("system kill switch")
        << qtTrId("systemKillSwitch") << QByteArray("systemKillSwitch");
    QTest::newRow("IPv6") << qtTrId("disableIPv6") << QByteArray("disableIPv6");
}

void TestSettingsUi::switchReachesItsSetterAndSurvivesARestart()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, property);
    SettingsClient &c = *m_client;
    const bool before = c.settings()->property(property).toBool();
    QVERIFY(c.press(title, Qt::Key_Return));
    QTRY_COMPARE(c.settings()->property(property).toBool(), !before);

    QVERIFY(c.restart());
    QVERIFY(c.openSettings());
    QCOMPARE(c.settings()->property(property).toBool(), !before);
    QQuickItem *tile = c.ui->waitFor(title);
    QVERIFY(tile);
    QTRY_COMPARE(tile->property("switchedOn").toBool(), !before);

    // Back as it was; auto-connect has connected the restarted client.
    c.disconnect();
    QVERIFY(c.press(title, Qt::Key_Return));
    QTRY_COMPARE(c.settings()->property(property).toBool(), before);
}

void TestSettingsUi::sheetChoiceByKeyboardSurvivesARestart_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("chosen");
    // Each sheet opens on its current choice; the arrows move from there.
    QTest::newRow("theme: automatic to dark")
        << qtTrId("theme") << 2 << "theme" << QByteArray("mode")
        << QVariant::fromValue(ThemeProvider::Dark);
    QTest::newRow("fingerprint: automatic to chrome_120")
        << qtTrId("fingerprintOverride") << 2 << "settings" << QByteArray("tlsFingerprintOverride")
        << QVariant(QStringLiteral("chrome_120"));
    QTest::newRow("DNS: Cloudflare to Quad9")
        << QStringLiteral("DNS") << 2 << "settings" << QByteArray("dnsUpstream")
        << QVariant(QStringLiteral("9.9.9.9:53"));
}

void TestSettingsUi::sheetChoiceByKeyboardSurvivesARestart()
{
    QFETCH(QString, tile);
    QFETCH(int, downs);
    QFETCH(QString, holder);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, chosen);
    SettingsClient &c = *m_client;
    const QVariant before = this->holder(holder)->property(property);
    QVERIFY(before != chosen);
    QVERIFY(c.press(tile, Qt::Key_Return));
    QTRY_VERIFY(c.window->activeFocusItem() &&
                c.window->activeFocusItem()->property("radioGroupMember").toBool());
    for (int i = 0; i < downs; ++i)
        c.key(Qt::Key_Down);
    // Moving chooses nothing yet.
    QCOMPARE(this->holder(holder)->property(property), before);
    c.key(Qt::Key_Return);
    QTRY_COMPARE(this->holder(holder)->property(property).toString(), chosen.toString());
    QTRY_VERIFY(!c.window->activeFocusItem() ||
                !c.window->activeFocusItem()->property("radioGroupMember").toBool());

    QVERIFY(c.restart());
    QVERIFY(c.openSettings());
    QCOMPARE(this->holder(holder)->property(property).toString(), chosen.toString());
}

void TestSettingsUi::escapeClosesEachSheetUnchanged_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("theme") << qtTrId("theme") << "themePickerSheet";
    QTest::newRow("language") << qtTrId("language") << "languagePickerSheet";
    QTest::newRow("fingerprint") << qtTrId("fingerprintOverride") << "fingerprintSheet";
    QTest::newRow("DNS") << QStringLiteral("DNS") << "dnsPickerSheet";
}

void TestSettingsUi::escapeClosesEachSheetUnchanged()
{
    QFETCH(QString, tile);
    QFETCH(QString, sheet);
    SettingsClient &c = *m_client;
    QObject *popup = c.findPopup(sheet);
    QVERIFY2(popup, qPrintable(sheet));
    const QString dns = c.settings()->dnsUpstream();
    const int theme = int(c.app->theme()->mode());
    const QString locale = c.app->locale()->locale();
    QVERIFY(c.press(tile, Qt::Key_Return));
    QTRY_VERIFY(popup->property("opened").toBool());
    c.key(Qt::Key_Down);
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    QCOMPARE(c.settings()->dnsUpstream(), dns);
    QCOMPARE(int(c.app->theme()->mode()), theme);
    QCOMPARE(c.app->locale()->locale(), locale);
}

void TestSettingsUi::arrowsFollowTheReadingDirection_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");
    QTest::newRow("English right") << "en" << int(Qt::Key_Right) << 1;
    QTest::newRow("English left") << "en" << int(Qt::Key_Left) << -1;
    QTest::newRow("Farsi left") << "fa" << int(Qt::Key_Left) << 1;
    QTest::newRow("Farsi right") << "fa" << int(Qt::Key_Right) << -1;
    QTest::newRow("Farsi down") << "fa" << int(Qt::Key_Down) << 1;
}

void TestSettingsUi::arrowsFollowTheReadingDirection()
{
    QFETCH(QString, locale);
    QFETCH(int, key);
    QFETCH(int, step);
    SettingsClient &c = *m_client;
    c.app->locale()->setLocale(locale);
    // The theme sheet's rows in order: automatic, light, dark.
    const QStringList rows{qtTrId("themeAuto"), qtTrId("themeLight"), qtTrId("themeDark")};
    QVERIFY(c.press(qtTrId("theme"), Qt::Key_Return));
    QTRY_VERIFY(rows.contains(c.focusedName()));
    const auto from = rows.indexOf(c.focusedName());
    c.key(Qt::Key(key));
    QCOMPARE(c.focusedName(), rows.at((from + step + rows.size()) % rows.size()));
    c.key(Qt::Key_Escape);
    c.app->locale()->setLocale(QStringLiteral("en"));
    QTRY_VERIFY(!rows.contains(c.focusedName()));
}

void TestSettingsUi::focusedTileScrollsIntoSight()
{
    SettingsClient &c = *m_client;
    QQuickItem *last = c.findAnywhere(qtTrId("licenses"));
    QVERIFY(last);
    QVERIFY(!c.ui->find(qtTrId("licenses")));
    last->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.ui->find(qtTrId("licenses")));
    QQuickItem *first = c.findAnywhere(qtTrId("vpnMode"));
    first->forceActiveFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(c.ui->find(qtTrId("vpnMode")));
}

void TestSettingsUi::licencesPageByKeyboard()
{
    SettingsClient &c = *m_client;
    QVERIFY(c.press(qtTrId("licenses"), Qt::Key_Return));
    QQuickItem *qt = c.ui->waitFor(QStringLiteral("Qt"));
    QVERIFY2(qt, qPrintable(c.ui->names().join(" | ")));
    for (const char *name : {"QCoro", "QtKeychain", "Inter", "Material icons", "Noto"})
        QTRY_VERIFY2(c.ui->find(QString::fromLatin1(name)), name);
    QVERIFY(UiDriver::description(qt).contains("qt6-base"));
    QVERIFY(c.ui->showsText("Korvan"));

    c.press(QStringLiteral("Qt"), Qt::Key_Return);
    QQuickItem *view = c.ui->waitFor(QStringLiteral("Qt"), QAccessible::Document);
    QVERIFY2(view, qPrintable(c.ui->names().join(" | ")));
    QVERIFY(view->hasActiveFocus());
    QQuickItem *text = view->findChild<QQuickItem *>(QStringLiteral("licenceText"));
    QVERIFY(text);
    QVERIFY(text->property("text").toString().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    QVERIFY(text->property("selectByMouse").toBool());
    c.key(Qt::Key_End);
    QTRY_VERIFY(view->property("contentY").toReal() > view->height());
    c.key(Qt::Key_Up);
    const qreal up = view->property("contentY").toReal();
    c.key(Qt::Key_Home);
    QCOMPARE(view->property("contentY").toReal(), 0.0);
    QVERIFY(up > 0);

    c.key(Qt::Key_Escape);
    QVERIFY(c.ui->waitFor(QStringLiteral("Inter")));
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!c.ui->find(QStringLiteral("Inter")));
    QTRY_VERIFY(c.findAnywhere(qtTrId("licenses")));
}

void TestSettingsUi::logCopyReachesTheClipboard()
{
    SettingsClient &c = *m_client;
    const auto path = FileLocations::coreLogPath();
    QVERIFY(path);
    QDir().mkpath(QFileInfo(*path).path());
    QFile log(*path);
    QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    log.write("first line\nsecond line \xc3\xa9\n");
    log.close();

    QVERIFY(c.press(qtTrId("logs"), Qt::Key_Return));
    QQuickItem *copy = c.ui->waitFor(qtTrId("copy"));
    QVERIFY2(copy, qPrintable(c.ui->names().join(" | ")));
    QVERIFY2(copy->objectName() == "logsCopy", qPrintable(copy->objectName()));
    QGuiApplication::clipboard()->clear();
    copy->forceActiveFocus(Qt::TabFocusReason);
    c.key(Qt::Key_Return);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("first line\nsecond line \xc3\xa9"));
    QVERIFY(c.ui->waitFor(qtTrId("logsCopySuccess"), QAccessible::NoRole, 2000));
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(c.findAnywhere(qtTrId("licenses")));
}

namespace {

QJsonObject coreStats()
{
    return QJsonDocument::fromJson(SettingsClient::core()->getStats().toUtf8()).object();
}

// The mode named by the core log's last start.
QString lastStartMode()
{
    QFile log(*FileLocations::coreLogPath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression started(QStringLiteral("started \\(([a-z-]+)\\)"));
    QString mode;
    auto it = started.globalMatch(QString::fromUtf8(log.readAll()));
    while (it.hasNext())
        mode = it.next().captured(1);
    return mode;
}

bool reach(SettingsClient &c, TunnelController::TunnelState state, int ms = 25000)
{
    TunnelController *controller = c.tunnel()->controller();
    if (QTest::qWaitFor([&] { return controller->state() == state; }, ms))
        return true;
    qWarning() << "state" << controller->state() << "error" << controller->lastError();
    return false;
}

} // namespace

void TestSettingsUi::killSwitchWhileConnectedReachesTheCore()
{
    SettingsClient &c = *m_client;
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Connected));
    const bool before = c.settings()->killSwitch();
    QCOMPARE(coreStats().value("kill_switch").toBool(), before);
    QVERIFY(c.press(qtTrId("killSwitch"), Qt::Key_Return));
    // The running session takes it without a reconnect.
    QTRY_COMPARE(coreStats().value("kill_switch").toBool(), !before);
    QCOMPARE(c.tunnel()->controller()->state(), TunnelController::TunnelState::Connected);
    QVERIFY(c.press(qtTrId("killSwitch"), Qt::Key_Return));
    QTRY_COMPARE(coreStats().value("kill_switch").toBool(), before);
    c.disconnect();
}

void TestSettingsUi::vpnModeWhileConnectedAppliesAtTheNextStart()
{
    SettingsClient &c = *m_client;
    c.settings()->setDesktopVpnEnabled(true);
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Connected));
    QCOMPARE(lastStartMode(), "system-wide");

    QVERIFY(c.press(qtTrId("vpnMode"), Qt::Key_Return));
    QTRY_VERIFY(!c.settings()->desktopVpnEnabled());
    QVERIFY(c.ui->waitFor(qtTrId("rtAppliesOnConnect").arg(qtTrId("vpnMode"))));
    QCOMPARE(lastStartMode(), "system-wide");

    c.disconnect();
    auto again = c.tunnel()->controller()->connect();
    Q_UNUSED(again);
    QVERIFY(reach(c, TunnelController::TunnelState::Connected));
    QCOMPARE(lastStartMode(), "proxy");
    c.disconnect();
    c.settings()->setDesktopVpnEnabled(true);
}

void TestSettingsUi::ipv6LockedWhileStartingAndFreeInError()
{
    SettingsClient &c = *m_client;
    const QString title = qtTrId("disableIPv6");
    const bool before = c.settings()->disableIPv6();
    c.setCoreFaults({{"start_delay_ms", 3000}, {"start_error", "no route to the node"}});
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Connecting, 5000));
    QQuickItem *tile = c.findAnywhere(title);
    QVERIFY(tile);
    QTRY_VERIFY(!tile->isEnabled());
    QCOMPARE(tile->property("subtitle").toString(), qtTrId("disableIPv6LockedHint"));
    c.ui->click(tile);
    QCOMPARE(c.settings()->disableIPv6(), before);

    QVERIFY(reach(c, TunnelController::TunnelState::Error));
    QTRY_VERIFY(tile->isEnabled());
    QCOMPARE(tile->property("subtitle").toString(), qtTrId("disableIPv6Desc"));
    QVERIFY(c.press(title, Qt::Key_Return));
    QTRY_COMPARE(c.settings()->disableIPv6(), !before);
    c.setCoreFaults({});
    QVERIFY(c.press(title, Qt::Key_Return));
    QTRY_COMPARE(c.settings()->disableIPv6(), before);
}

void TestSettingsUi::autostartForReal()
{
    SettingsClient &c = *m_client;
    const QString entry = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/korvan.desktop";
    QVERIFY(!c.settings()->autostart());
    QVERIFY(!QFile::exists(entry));
    QVERIFY(c.press(qtTrId("autostart"), Qt::Key_Return));
    QTRY_VERIFY(QFile::exists(entry));
    QTRY_VERIFY(c.settings()->autostart());
    QVERIFY(c.press(qtTrId("autostart"), Qt::Key_Return));
    QTRY_VERIFY(!QFile::exists(entry));
    QTRY_VERIFY(!c.settings()->autostart());
}

void TestSettingsUi::autostartRefusedFlipsBackAndSaysWhy()
{
    SettingsClient &c = *m_client;
    // A failed connection's error line first.
    const QString failure = QStringLiteral("the node closed the handshake");
    c.setCoreFaults({{"start_error", failure}});
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Error));
    QCOMPARE(c.tunnel()->controller()->lastError(), failure);

    const QString refusal = QStringLiteral("autostart folder is not writable");
    c.setCoreFaults({{"autostart_error", refusal}});
    QVERIFY(c.press(qtTrId("autostart"), Qt::Key_Return));
    QVERIFY2(c.ui->waitFor(refusal), qPrintable(c.ui->names().join(" | ")));
    QTRY_VERIFY(!c.settings()->autostart());
    QQuickItem *tile = c.findAnywhere(qtTrId("autostart"));
    QVERIFY(tile);
    QTRY_VERIFY(!tile->property("switchedOn").toBool());
    QTRY_VERIFY(tile->isEnabled());
    QCOMPARE(c.tunnel()->controller()->lastError(), failure);
    QCOMPARE(c.tunnel()->controller()->state(), TunnelController::TunnelState::Error);
    c.setCoreFaults({});
}

QTEST_MAIN(TestSettingsUi)
#include "tst_settingsui.moc"
