// The settings tab in the real window over the real root, dev server and stand-in core, driven
// by keyboard as a user without a mouse (and a screen reader) would: controls by their names.
#include "app/localeprovider.h"
#include "app/themeprovider.h"
#include "l10n/localization.h"
#include "platform/filelocations.h"
#include "settings/settingsformat.h"
#include "settings/setupwizard.h"
#include "settingsclient.h"
#include "tunnel/tunnelcontroller.h"
#include "tunnel/tunnelsettings.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

// Qt Test fixture that drives the settings UI through one SettingsClient shared by every slot. Qt
// Test runs the private slots in the order they are declared, so state left by one test reaches
// the next. Each test therefore puts back what it changed: a switch it flipped, the theme, the
// locale, core faults or the window size.
class TestSettingsUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test stops the whole run if this fails, so every step is checked and the later slots can
    // assume a signed-in client.
    void initTestCase();
    // Runs before each test function and before each data row, so every row starts on the settings
    // tab, even after a test that restarted the client or left it on another screen.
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
    void logViewWrapsAtSpacesAndSaysWhenEmpty();
    void killSwitchWhileConnectedReachesTheCore();
    void vpnModeWhileConnectedAppliesAtTheNextStart();
    void ipv6LockedWhileStartingAndFreeInError();
    void autostartForReal();
    void autostartRefusedFlipsBackAndSaysWhy();
    void followingTheSystemRemovesTheStoredChoice_data();
    void followingTheSystemRemovesTheStoredChoice();
    void farsiMirrorsTheWindowAtOnce();
    void themeReachesTheTitleBar_data();
    void themeReachesTheTitleBar();
    void switchTileTellsItsState_data();
    void switchTileTellsItsState();
    void noTwoControlsShareAName_data();
    void noTwoControlsShareAName();
    void helpButtonOpensItsTexts_data();
    void helpButtonOpensItsTexts();
    void sheetDimsTheWindowBehind_data();
    void sheetDimsTheWindowBehind();
    void sheetRisesOnTheChoiceMadeElsewhere();
    void sheetScrollsWithinTheWindow_data();
    void sheetScrollsWithinTheWindow();
    void wizardWalk_data();
    void wizardWalk();
    void wizardProgressGrowsFromTheReadingStart_data();
    void wizardProgressGrowsFromTheReadingStart();
    void cleanupTestCase();

private:
    // Maps a data row's holder column to the object that carries the property: "theme" gives the
    // app's theme provider, and any other text gives the client's settings object.
    QObject *holder(const QString &which) const;
    // Created once in initTestCase and reset in cleanupTestCase, so it is destroyed before the
    // application object that QTEST_MAIN owns.
    std::unique_ptr<SettingsClient> m_client;
};

QObject *TestSettingsUi::holder(const QString &which) const
{
    if (which == "theme")
        return m_client->app->theme();
    return m_client->settings();
}

// The order matters: the style is set before any QML loads, the core is initialised before the
// client is built, and the client is started and signed in only after its dev server is confirmed
// running.
void TestSettingsUi::initTestCase()
{
    // QQuickStyle must be set before the engine loads any Controls QML, so it comes ahead of
    // constructing the client and its window.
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

// Each row pairs a tile's translated title, which is how the driver finds the control, with the
// name of the settings property read through QObject::property.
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

// Flips the switch with Return and waits for the setter to report the new value. It then restarts
// and checks both the stored value and the tile's switchedOn, and finally flips it back so the
// next row finds things as they were. Comparing against !before makes the test work whichever
// value the setting starts at.
void TestSettingsUi::switchReachesItsSetterAndSurvivesARestart()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, property);
    SettingsClient &c = *m_client;
    // Read through the meta-object by name, so each row's property must be a readable Q_PROPERTY
    // on the settings object.
    const bool before = c.settings()->property(property).toBool();
    QVERIFY(c.press(title, Qt::Key_Return));
    // Polled, because the key press reaches the setter only through the event loop; a plain
    // QCOMPARE right after the press could read the old value.
    QTRY_COMPARE(c.settings()->property(property).toBool(), !before);

    // init opened the settings only once for this row, so after a restart they are opened again
    // before anything is looked up.
    QVERIFY(c.restart());
    QVERIFY(c.openSettings());
    QCOMPARE(c.settings()->property(property).toBool(), !before);
    // The tile is looked up again after the restart instead of reusing a pointer taken from before
    // it.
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
    // downs is the number of Down presses counted from the sheet's current choice; chosen is the
    // value the property should then hold. For example, the theme sheet opening on automatic takes
    // two Downs to reach dark, following the row order listed in arrowsFollowTheReadingDirection.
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

// Opens a sheet by keyboard, walks down to a row and checks that moving alone changes nothing. It
// then checks that Return commits the value and closes the sheet, and that the value survives a
// restart. The value is not restored, so each row's starting value depends on what earlier tests
// and rows left behind.
void TestSettingsUi::sheetChoiceByKeyboardSurvivesARestart()
{
    QFETCH(QString, tile);
    QFETCH(int, downs);
    QFETCH(QString, holder);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, chosen);
    SettingsClient &c = *m_client;
    // QFETCH declares a local QString named holder, which hides the member function, so the member
    // is reached through this->.
    const QVariant before = this->holder(holder)->property(property);
    // A row whose target is already the current value would prove nothing, so the test refuses to
    // run it.
    QVERIFY(before != chosen);
    QVERIFY(c.press(tile, Qt::Key_Return));
    // Keys sent before focus lands on a radio row would go to the tile underneath, so the test
    // waits for the sheet to take focus.
    QTRY_VERIFY(c.window->activeFocusItem() &&
                c.window->activeFocusItem()->property("radioGroupMember").toBool());
    for (int i = 0; i < downs; ++i)
        c.key(Qt::Key_Down);
    // Moving chooses nothing yet.
    QCOMPARE(this->holder(holder)->property(property), before);
    c.key(Qt::Key_Return);
    // Both sides are compared through toString, so one comparison serves the enum row and the
    // string rows alike.
    QTRY_COMPARE(this->holder(holder)->property(property).toString(), chosen.toString());
    // Focus leaving the radio rows is taken as the sign that the sheet has closed after the
    // choice.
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

// Opens each sheet, moves one row and presses Escape. It then checks DNS, theme and locale
// together in every row, so a sheet that wrote to a setting other than its own would also be
// caught.
void TestSettingsUi::escapeClosesEachSheetUnchanged()
{
    QFETCH(QString, tile);
    QFETCH(QString, sheet);
    SettingsClient &c = *m_client;
    // The popup is found by object name before it opens, so its opened and visible properties can
    // be watched through the whole cycle.
    QObject *popup = c.findPopup(sheet);
    QVERIFY2(popup, qPrintable(sheet));
    const QString dns = c.settings()->dnsUpstream();
    const int theme = int(c.app->theme()->mode());
    const QString locale = c.app->locale()->locale();
    QVERIFY(c.press(tile, Qt::Key_Return));
    // The test waits for opened, meaning the opening transition has finished, before sending keys.
    // After Escape it waits for visible to go false, so the closing transition is over before the
    // values are compared.
    QTRY_VERIFY(popup->property("opened").toBool());
    // One Down moves focus without choosing, so Escape is tested against a row that was reached
    // but never committed.
    c.key(Qt::Key_Down);
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    QCOMPARE(c.settings()->dnsUpstream(), dns);
    QCOMPARE(int(c.app->theme()->mode()), theme);
    QCOMPARE(c.app->locale()->locale(), locale);
}

// step is the change in row index that the key should cause. In English, Right is +1 and Left is
// −1. In Farsi the two are swapped, and Down stays +1 in either direction.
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
    // The locale is set on the provider directly rather than through the language sheet, to keep
    // this test about the theme sheet's keys.
    c.app->locale()->setLocale(locale);
    // The theme sheet's rows in order: automatic, light, dark.
    const QStringList rows{qtTrId("themeAuto"), qtTrId("themeLight"), qtTrId("themeDark")};
    QVERIFY(c.press(qtTrId("theme"), Qt::Key_Return));
    QTRY_VERIFY(rows.contains(c.focusedName()));
    const auto from = rows.indexOf(c.focusedName());
    c.key(Qt::Key(key));
    // The expected index wraps around. Starting from automatic (0) with a step of −1 gives (0 − 1
    // + 3) % 3 = 2, which is dark. Adding size before the modulo keeps the index non-negative.
    QCOMPARE(c.focusedName(), rows.at((from + step + rows.size()) % rows.size()));
    c.key(Qt::Key_Escape);
    // English is restored for the later tests. The last wait confirms focus has left the theme
    // rows, so the next row starts with the sheet closed.
    c.app->locale()->setLocale(QStringLiteral("en"));
    QTRY_VERIFY(!rows.contains(c.focusedName()));
}

// Relies on ui->find missing tiles scrolled out of the view while findAnywhere still finds them.
// Focusing the last tile must scroll it into sight, and focusing the first must scroll back.
void TestSettingsUi::focusedTileScrollsIntoSight()
{
    SettingsClient &c = *m_client;
    QQuickItem *last = c.findAnywhere(qtTrId("licenses"));
    QVERIFY(last);
    QVERIFY(!c.ui->find(qtTrId("licenses")));
    // TabFocusReason and BacktabFocusReason make the focus change look like keyboard navigation
    // and not a programmatic one.
    last->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c.ui->find(qtTrId("licenses")));
    QQuickItem *first = c.findAnywhere(qtTrId("vpnMode"));
    first->forceActiveFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(c.ui->find(qtTrId("vpnMode")));
}

// Walks the licences list and one licence text by keyboard only, then leaves with two Escapes: one
// back to the list and one back to the settings.
void TestSettingsUi::licencesPageByKeyboard()
{
    SettingsClient &c = *m_client;
    QVERIFY(c.press(qtTrId("licenses"), Qt::Key_Return));
    QQuickItem *qt = c.ui->waitFor(QStringLiteral("Qt"));
    QVERIFY2(qt, qPrintable(c.ui->names().join(" | ")));
    // Each entry is polled on its own, so a list still filling in does not fail on the first name
    // it lacks.
    for (const char *name : {"QCoro", "QtKeychain", "Inter", "Material icons", "Noto"})
        QTRY_VERIFY2(c.ui->find(QString::fromLatin1(name)), name);
    // The upstream version and the licence by name, not Debian's package and version.
    QVERIFY2(UiDriver::description(qt).contains("LGPL-3"), qPrintable(UiDriver::description(qt)));
    QVERIFY(!UiDriver::description(qt).contains("qt6-base"));
    QVERIFY(!UiDriver::description(qt).contains("dfsg"));
    QVERIFY(c.ui->showsText("Korvan"));

    c.press(QStringLiteral("Qt"), Qt::Key_Return);
    // Asking for the Document role tells the opened text view apart from the list row that carries
    // the same name.
    QQuickItem *view = c.ui->waitFor(QStringLiteral("Qt"), QAccessible::Document);
    QVERIFY2(view, qPrintable(c.ui->names().join(" | ")));
    // Focus must be on the view itself, or the End, Up and Home keys below would not scroll it.
    QVERIFY(view->hasActiveFocus());
    QQuickItem *text = view->findChild<QQuickItem *>(QStringLiteral("licenceText"));
    QVERIFY(text);
    QVERIFY(text->property("text").toString().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    QVERIFY(text->property("selectByMouse").toBool());
    // End must scroll past one viewport height, and Up must move back without reaching the top.
    // Home must then return exactly to 0. up is read before Home because Home resets contentY.
    c.key(Qt::Key_End);
    QTRY_VERIFY(view->property("contentY").toReal() > view->height());
    c.key(Qt::Key_Up);
    const qreal up = view->property("contentY").toReal();
    c.key(Qt::Key_Home);
    QCOMPARE(view->property("contentY").toReal(), 0.0);
    QVERIFY(up > 0);

    c.key(Qt::Key_Escape);
    QVERIFY(c.ui->waitFor(QStringLiteral("Inter")));
    // The first Escape went back to the list, shown by "Inter" being found again; this one leaves
    // the licences page.
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!c.ui->find(QStringLiteral("Inter")));
    QTRY_VERIFY(c.findAnywhere(qtTrId("licenses")));
}

namespace {

// Whether a log screen is in sight (one on its way out counts until it has gone).
bool logScreenShown(QQuickWindow *window)
{
    // Breadth-first walk from the window's content item. QQuickItem::isVisible reflects the
    // effective visibility, so an item under a hidden ancestor does not count.
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == QLatin1String("logScreen") && item->isVisible())
            return true;
        pending.append(item->childItems());
    }
    return false;
}

} // namespace

// Writes a known log, copies it with the Copy button by keyboard and compares the clipboard. It
// then waits for the success notice and leaves the log screen.
void TestSettingsUi::logCopyReachesTheClipboard()
{
    SettingsClient &c = *m_client;
    const auto path = FileLocations::coreLogPath();
    QVERIFY(path);
    QDir().mkpath(QFileInfo(*path).path());
    QFile log(*path);
    // Truncating means lines written by earlier tests cannot reach the clipboard.
    QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The second line ends in a non-ASCII UTF-8 sequence, so the copy is checked to keep the text
    // decoded as UTF-8.
    log.write("first line\nsecond line \xc3\xa9\n");
    log.close();

    QVERIFY(c.press(qtTrId("logs"), Qt::Key_Return));
    QQuickItem *copy = c.ui->waitFor(qtTrId("copy"));
    QVERIFY2(copy, qPrintable(c.ui->names().join(" | ")));
    QVERIFY2(copy->objectName() == "logsCopy", qPrintable(copy->objectName()));
    // The clipboard is emptied first, so a copy left over from an earlier run cannot pass the
    // comparison.
    QGuiApplication::clipboard()->clear();
    copy->forceActiveFocus(Qt::TabFocusReason);
    c.key(Qt::Key_Return);
    // The expected text has no final newline although the file ends with one, so the copy is
    // asserted to drop the trailing line break.
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("first line\nsecond line \xc3\xa9"));
    QVERIFY(c.ui->waitFor(qtTrId("logsCopySuccess"), QAccessible::NoRole, 2000));
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!logScreenShown(c.window));
}

namespace {

// Parses the core's stats JSON. Text that fails to parse gives an empty object, so a missing key
// reads as false through toBool.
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
    // Only the last match is kept. A log holding "started (proxy)" followed by "started
    // (system-wide)" yields "system-wide". An unreadable log, or one with no start line, yields an
    // empty string.
    const QRegularExpression started(QStringLiteral("started \\(([a-z-]+)\\)"));
    QString mode;
    auto it = started.globalMatch(QString::fromUtf8(log.readAll()));
    while (it.hasNext())
        mode = it.next().captured(1);
    return mode;
}

// Polls the controller for up to ms milliseconds, 25 seconds by default. On a timeout it logs the
// state and last error it did reach, to explain the failure, and returns false so the caller's
// QVERIFY fails.
bool reach(SettingsClient &c, TunnelController::TunnelState state, int ms = 25000)
{
    TunnelController *controller = c.tunnel()->controller();
    if (QTest::qWaitFor([&] { return controller->state() == state; }, ms))
        return true;
    qWarning() << "state" << controller->state() << "error" << controller->lastError();
    return false;
}

} // namespace

// Lines wrap between words, the scroll bar shows only when the lines do not fit, and a log
// emptied by Clear is said to be empty, not missing.
void TestSettingsUi::logViewWrapsAtSpacesAndSaysWhenEmpty()
{
    // Checks three things in turn: a long single line wraps only at spaces with the scroll bar
    // off, 150 lines turn the scroll bar on, and Clear shows the empty-log text while the file
    // remains.
    SettingsClient &c = *m_client;
    const auto path = FileLocations::coreLogPath();
    QVERIFY(path);
    QDir().mkpath(QFileInfo(*path).path());
    // Each call truncates, so the log holds exactly the given bytes and nothing from an earlier
    // write.
    const auto writeLog = [&](const QByteArray &bytes) {
        QFile log(*path);
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
        log.write(bytes);
    };
    // Forty appended tokens make one line far wider than the view, so it has to wrap while still
    // fitting without a scroll bar.
    QByteArray line = "2026-01-01T10:00:00.000 [tunnel]";
    for (int i = 0; i < 40; ++i)
        line += " handshake_step_" + QByteArray::number(i);
    writeLog(line + '\n');

    // An earlier log screen still on its way out would make the check below ambiguous, so the test
    // waits for it to go before pressing Logs.
    QTRY_VERIFY(!logScreenShown(c.window));
    QVERIFY(c.press(qtTrId("logs"), Qt::Key_Return));
    // The log screen of this visit, the one that shows this line: an earlier one may still be
    // on its way out, so it is looked for again on each try.
    const auto visit = [&]() -> QQuickItem * {
        QList<QQuickItem *> pending{c.window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == QLatin1String("logScreen") && item->isVisible()) {
                auto *t = item->findChild<QQuickItem *>(QStringLiteral("logsText"));
                if (t && t->isVisible() &&
                    t->property("text").toString() == QString::fromLatin1(line))
                    return item;
            }
            pending.append(item->childItems());
        }
        return nullptr;
    };
    // QPointer turns to null if the screen is destroyed, so shown then returns null and does not
    // use a dangling pointer.
    QPointer<QQuickItem> screen;
    QTRY_VERIFY(screen = visit());
    const auto shown = [&](const char *name) -> QQuickItem * {
        return screen ? screen->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
    };
    QPointer<QQuickItem> text = shown("logsText");
    QVERIFY(text);
    // Whatever fails below, the log screen goes, so the next test starts on the settings.
    const auto leave = qScopeGuard([&] { c.key(Qt::Key_Escape); });
    QPointer<QQuickItem> bar = shown("logsScrollBar");
    QVERIFY(bar);
    QCOMPARE(bar->property("policy").toInt(), int(Qt::ScrollBarAlwaysOff)); // the lines fit
    // Every visual line after the first starts after a space.
    const QString wrapped = QString::fromLatin1(line);
    int breaks = 0;
    qreal y = -1;
    // For each character, the invokable positionToRectangle gives its box. A y greater than the
    // previous character's marks the start of a new visual line, and the character just before it
    // must then be a space.
    for (int i = 0; i < wrapped.size(); ++i) {
        QRectF box;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                                  Q_ARG(int, i));
        if (y >= 0 && box.y() > y) {
            ++breaks;
            QVERIFY2(wrapped.at(i - 1) == u' ', qPrintable(wrapped.mid(i - 10, 20)));
        }
        y = box.y();
    }
    // Without at least one break the loop above would have checked nothing, so a line that never
    // wrapped fails here.
    QVERIFY(breaks > 0);

    QByteArray many;
    for (int i = 0; i < 150; ++i)
        many += line + '\n';
    writeLog(many);
    QQuickItem *refresh = shown("logsRefresh");
    QVERIFY(refresh);
    c.press(refresh, Qt::Key_Return);
    // At least 100 newlines shows that the refresh reread the 150-line log. Only then is the
    // scroll bar expected to switch to always on.
    QTRY_VERIFY(text->property("text").toString().count(u'\n') >= 100);
    QTRY_COMPARE(bar->property("policy").toInt(), int(Qt::ScrollBarAlwaysOn));

    QQuickItem *clear = shown("logsClear");
    QVERIFY(clear);
    c.press(clear, Qt::Key_Return);
    QPointer<QQuickItem> empty = shown("logsEmpty");
    QVERIFY(empty);
    QTRY_VERIFY(empty->isVisible());
    // The empty-log text is a different message from the one for a missing file, and the next
    // check shows Clear kept the file on disk.
    QCOMPARE(empty->property("text").toString(), qtTrId("logsFileEmpty"));
    QVERIFY(QFileInfo::exists(*path));
}

// Connects, then toggles the kill switch twice by keyboard. Each time the core's stats must follow
// while the tunnel stays connected throughout. The test disconnects at the end.
void TestSettingsUi::killSwitchWhileConnectedReachesTheCore()
{
    SettingsClient &c = *m_client;
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Connected));
    const bool before = c.settings()->killSwitch();
    // The stats are compared against the setting before the toggle, so a core that never reported
    // kill_switch would fail here and not later.
    QCOMPARE(coreStats().value("kill_switch").toBool(), before);
    QVERIFY(c.press(qtTrId("killSwitch"), Qt::Key_Return));
    // The running session takes it without a reconnect.
    QTRY_COMPARE(coreStats().value("kill_switch").toBool(), !before);
    QCOMPARE(c.tunnel()->controller()->state(), TunnelController::TunnelState::Connected);
    QVERIFY(c.press(qtTrId("killSwitch"), Qt::Key_Return));
    QTRY_COMPARE(coreStats().value("kill_switch").toBool(), before);
    c.disconnect();
}

// With system-wide mode connected, turning VPN mode off only shows the applies-on-connect notice.
// The log keeps the last start's mode until a reconnect starts in proxy mode. Desktop VPN is
// switched back on at the end.
void TestSettingsUi::vpnModeWhileConnectedAppliesAtTheNextStart()
{
    SettingsClient &c = *m_client;
    c.settings()->setDesktopVpnEnabled(true);
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    QVERIFY(reach(c, TunnelController::TunnelState::Connected));
    // The mode is read from the last start line in the core log, so this shows how the running
    // session was actually started.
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

// Injected faults make the start wait 3000 ms and then fail. That gives a Connecting window in
// which the IPv6 tile must be locked and ignore a click, and an Error state in which it must work
// again.
void TestSettingsUi::ipv6LockedWhileStartingAndFreeInError()
{
    SettingsClient &c = *m_client;
    const QString title = qtTrId("disableIPv6");
    const bool before = c.settings()->disableIPv6();
    c.setCoreFaults({{"start_delay_ms", 3000}, {"start_error", "no route to the node"}});
    auto connect = c.tunnel()->controller()->connect();
    Q_UNUSED(connect);
    // The 5000 ms wait is enough to reach Connecting but shorter than the full start path, so the
    // lock is checked while the start is still pending.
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
    // The faults are cleared before the switch is turned back, so later tests connect normally.
    c.setCoreFaults({});
    QVERIFY(c.press(title, Qt::Key_Return));
    QTRY_COMPARE(c.settings()->disableIPv6(), before);
}

// Uses the real autostart entry under XDG_CONFIG_HOME. It requires autostart to be off with no
// file present, and leaves things the same way after toggling on and off.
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

// Makes a connection fail with a known error first. That way the test can show that an autostart
// refusal appears as its own message without overwriting the tunnel's last error or state.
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
    // The refusal text must reach the UI, and on failure the visible names are printed to show
    // what appeared instead.
    QVERIFY2(c.ui->waitFor(refusal), qPrintable(c.ui->names().join(" | ")));
    QTRY_VERIFY(!c.settings()->autostart());
    QQuickItem *tile = c.findAnywhere(qtTrId("autostart"));
    QVERIFY(tile);
    // The switch must fall back to off and stay enabled, so the user can try again.
    QTRY_VERIFY(!tile->property("switchedOn").toBool());
    QTRY_VERIFY(tile->isEnabled());
    QCOMPARE(c.tunnel()->controller()->lastError(), failure);
    QCOMPARE(c.tunnel()->controller()->state(), TunnelController::TunnelState::Error);
    c.setCoreFaults({});
}

namespace {

// The keys in the preference file as it is on disk.
QStringList storedKeys(SettingsClient &c)
{
    // sync writes the in-memory preferences first, so the file read next matches what the client
    // holds.
    c.prefs->sync();
    QFile file(c.env.preferencesFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Returns the top-level keys of the stored JSON, or an empty list when the file is missing.
    return QJsonDocument::fromJson(file.readAll()).object().keys();
}

// What the window's own bindings read.
QVariant qmlValue(SettingsClient &c, const QString &expression)
{
    // Evaluated in the window's own QML context, so names such as Theme or Localization resolve
    // exactly as the window's bindings see them.
    QQmlExpression e(QQmlEngine::contextForObject(c.window), c.window, expression);
    return e.evaluate();
}

// Opens the sheet of `tile` (an object name) and chooses the row named `row`, by keyboard.
bool choose(SettingsClient &c, const char *tile, const QString &row, const char *sheet)
{
    QQuickItem *opener = c.byObjectName(QString::fromLatin1(tile));
    QObject *popup = c.findPopup(QString::fromLatin1(sheet));
    if (!opener || !popup)
        return false;
    c.press(opener, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 5000))
        return false;
    QQuickItem *choice = nullptr;
    if (!QTest::qWaitFor([&] { return (choice = c.findAnywhere(row)) != nullptr; }, 5000)) {
        qWarning() << row << "not among" << c.ui->names();
        return false;
    }
    c.press(choice, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 5000);
}

} // namespace

// key is the preference key whose presence in the stored file marks an explicit choice.
void TestSettingsUi::followingTheSystemRemovesTheStoredChoice_data()
{
    QTest::addColumn<QString>("key");
    // Language: a choice other than the system's; theme: dark while the desktop says light.
    QTest::newRow("language: System") << "locale";
    QTest::newRow("theme: automatic") << "theme_mode";
}

// Makes an explicit choice that differs from the system, checks it is stored, then picks the
// follow-the-system row. The key must then leave the file. After a restart, with the desktop now
// dark, the client must follow the system and not any remembered choice.
void TestSettingsUi::followingTheSystemRemovesTheStoredChoice()
{
    QFETCH(QString, key);
    SettingsClient &c = *m_client;
    // An empty stored choice plus the system's UI languages gives the language the client uses
    // when nothing is stored.
    const QString system = Localization::resolveLanguage({}, QLocale::system().uiLanguages());
    // Picks a language certain to differ from the system's: "kk" unless the system already
    // resolves to it, then "ru".
    const QString other = system == "kk" ? "ru" : "kk";
    const bool language = key == "locale";
    // The desktop says light here, so the Dark choice below differs from what following the system
    // would show.
    c.systemDark = false;
    if (language)
        c.app->locale()->setLocale(other);
    else
        c.app->theme()->setMode(ThemeProvider::Dark);
    QVERIFY(storedKeys(c).contains(key));
    QTRY_COMPARE(qmlValue(c, language ? "Localization.language" : "Theme.dark"),
                 language ? QVariant(other) : QVariant(true));

    if (language)
        QVERIFY(choose(c, "languageTile", LocaleProvider::displayName({}), "languagePickerSheet"));
    else
        QVERIFY(choose(c, "themeTile", qtTrId("themeAuto"), "themePickerSheet"));
    QVERIFY2(!storedKeys(c).contains(key), qPrintable(storedKeys(c).join(' ')));
    if (language)
        QCOMPARE(c.app->locale()->locale(), QString());
    else
        QCOMPARE(c.app->theme()->mode(), ThemeProvider::System);

    // The next start follows the system, now saying dark.
    c.systemDark = true;
    QVERIFY(c.restart());
    QVERIFY(c.openSettings());
    QVERIFY(!storedKeys(c).contains(key));
    if (language) {
        QCOMPARE(c.app->locale()->locale(), QString());
        QCOMPARE(qmlValue(c, "Localization.language").toString(), system);
    } else {
        QCOMPARE(c.app->theme()->mode(), ThemeProvider::System);
        QTRY_VERIFY(qmlValue(c, "Theme.dark").toBool());
    }
    // The systemDark override is dropped for later tests. disconnect undoes the connection made on
    // restart.
    c.systemDark.reset();
    c.disconnect();
}

// side() compares the horizontal centre of the tile's trailing text with the tile's own centre: 1
// when the text sits right of the middle, −1 when left. Choosing Farsi through the sheet must move
// it left without a restart, and English moves it back.
void TestSettingsUi::farsiMirrorsTheWindowAtOnce()
{
    SettingsClient &c = *m_client;
    c.app->locale()->setLocale(QStringLiteral("en"));
    QQuickItem *tile = c.byObjectName(QStringLiteral("themeTile"));
    QVERIFY(tile);
    QQuickItem *trailing = tile->findChild<QQuickItem *>(QStringLiteral("trailingText"));
    QVERIFY(trailing);
    // Which side of its tile the theme's name sits on.
    const auto side = [&] {
        const qreal middle = tile->mapToScene({tile->width() / 2, 0}).x();
        return trailing->mapToScene({trailing->width() / 2, 0}).x() > middle ? 1 : -1;
    };
    QTRY_COMPARE(side(), 1);

    QVERIFY(choose(c, "languageTile", LocaleProvider::displayName("fa"), "languagePickerSheet"));
    QCOMPARE(c.app->locale()->locale(), QStringLiteral("fa"));
    QTRY_COMPARE(side(), -1);
    QVERIFY(qmlValue(c, "Localization.rightToLeft").toBool());

    c.app->locale()->setLocale(QStringLiteral("en"));
    QTRY_COMPARE(side(), 1);
}

void TestSettingsUi::themeReachesTheTitleBar_data()
{
    // from is set opposite to the expected result, so the choice always changes the theme. An
    // invalid systemDark leaves the desktop's answer unset.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QVariant>("systemDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << int(ThemeProvider::Light) << "themeDark" << QVariant() << true;
    QTest::newRow("light") << int(ThemeProvider::Dark) << "themeLight" << QVariant() << false;
    QTest::newRow("automatic, the desktop dark")
        << int(ThemeProvider::Light) << "themeAuto" << QVariant(true) << true;
    QTest::newRow("automatic, the desktop light")
        << int(ThemeProvider::Dark) << "themeAuto" << QVariant(false) << false;
    // Nothing to follow: the window paints light, and so must its frame.
    QTest::newRow("automatic, the desktop unreadable")
        << int(ThemeProvider::Dark) << "themeAuto" << QVariant() << false;
}

// Each entry in c.titleBar pairs a window with a bool and is compared against the window and the
// expected darkness. The test checks that a theme choice sends the matching request for this
// window, and that a restart repeats it when dark.
void TestSettingsUi::themeReachesTheTitleBar()
{
    QFETCH(int, from);
    QFETCH(QString, row);
    QFETCH(QVariant, systemDark);
    QFETCH(bool, dark);
    SettingsClient &c = *m_client;
    c.systemDark.reset();
    if (systemDark.isValid())
        c.systemDark = systemDark.toBool();
    // The desktop's answer is read at start, as the client reads it.
    QVERIFY(c.restart());
    QVERIFY(c.openSettings());
    c.app->theme()->setMode(ThemeProvider::ThemeMode(from));
    QVERIFY(!c.titleBar.isEmpty());
    // The from mode was set to the opposite of dark, so the latest request must say !dark. The
    // list is cleared next, so only the choice's own request is checked.
    QCOMPARE(c.titleBar.last().second, !dark);
    c.titleBar.clear();

    QVERIFY(choose(c, "themeTile", qtTrId(row.toLatin1()), "themePickerSheet"));
    QTRY_COMPARE(qmlValue(c, "Theme.dark").toBool(), dark);
    QVERIFY(!c.titleBar.isEmpty());
    QCOMPARE(c.titleBar.last().first, c.window);
    QCOMPARE(c.titleBar.last().second, dark);

    // A restart over the stored choice asks for the same frame; with nothing to follow the
    // frame stays as the desktop makes it, light.
    c.titleBar.clear();
    QVERIFY(c.restart());
    // A dark result must send a request after the restart. A light one may send none, since the
    // frame then stays light, but any request that is sent must still match.
    if (dark)
        QTRY_VERIFY(!c.titleBar.isEmpty());
    if (!c.titleBar.isEmpty()) {
        QCOMPARE(c.titleBar.last().first, c.window);
        QCOMPARE(c.titleBar.last().second, dark);
    }
    QVERIFY(c.openSettings());
    // System mode and an unset desktop answer are restored for later tests, and the connection
    // made on restart is dropped.
    c.app->theme()->setMode(ThemeProvider::System);
    c.systemDark.reset();
    c.disconnect();
}

// A screen reader is told a switch tile is a check box and whether it is on, before and after
// a click or Space.
void TestSettingsUi::switchTileTellsItsState_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("kill switch, click") << "killSwitchTile" << QByteArray("killSwitch") << false;
    QTest::newRow("kill switch, Space") << "killSwitchTile" << QByteArray("killSwitch") << true;
    QTest::newRow("IPv6, click") << "disableIpv6Tile" << QByteArray("disableIPv6") << false;
    QTest::newRow("IPv6, Space") << "disableIpv6Tile" << QByteArray("disableIPv6") << true;
}

// The tile is checked through its accessibility interface. Its role must be CheckBox, its name
// must be its title and checked must match the setting, before the switch is operated, after one
// operation and after a second that restores the value.
void TestSettingsUi::switchTileTellsItsState()
{
    QFETCH(QString, tile);
    QFETCH(QByteArray, property);
    QFETCH(bool, byKey);
    SettingsClient &c = *m_client;
    // Disconnecting first keeps a connection in progress from locking the IPv6 tile, as
    // ipv6LockedWhileStartingAndFreeInError shows it does.
    c.disconnect();
    QQuickItem *item = c.byObjectName(tile);
    QVERIFY(item);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::CheckBox);
    QCOMPARE(node->text(QAccessible::Name), item->property("title").toString());
    const bool before = c.settings()->property(property).toBool();
    QVERIFY(node->state().checkable);
    QCOMPARE(bool(node->state().checked), before);
    // Chooses between Space and a click from the row's data, so the same checks cover both inputs.
    const auto operate = [&] {
        if (byKey)
            c.press(item, Qt::Key_Space);
        else
            c.ui->click(item);
    };

    operate();
    QTRY_COMPARE(c.settings()->property(property).toBool(), !before);
    QTRY_COMPARE(bool(node->state().checked), !before);
    QCOMPARE(node->role(), QAccessible::CheckBox);

    operate();
    QTRY_COMPARE(c.settings()->property(property).toBool(), before);
    QTRY_COMPARE(bool(node->state().checked), before);
    QVERIFY(node->state().checkable);
}

// No two controls on a screen answer to the same name: a help button says what it does.
void TestSettingsUi::noTwoControlsShareAName_data()
{
    // tab is the translation id of the tab button; segment, when not empty, is a second button to
    // click; shown is the id of a control whose appearance shows the screen has loaded.
    QTest::addColumn<QByteArray>("tab");
    QTest::addColumn<QByteArray>("segment");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("connect") << QByteArray("tabServers") << QByteArray() << QByteArray("cnConnect");
    QTest::newRow("network") << QByteArray("mnRoutes") << QByteArray("network")
                             << QByteArray("disableIPv6");
    QTest::newRow("settings") << QByteArray("tabSettings") << QByteArray()
                              << QByteArray("killSwitch");
}

void TestSettingsUi::noTwoControlsShareAName()
{
    QFETCH(QByteArray, tab);
    QFETCH(QByteArray, segment);
    QFETCH(QByteArray, shown);
    SettingsClient &c = *m_client;
    c.disconnect();
    // The guard restores 1100×1000, a fixed size and not the size before the test, whether the
    // checks pass or fail.
    const auto back = qScopeGuard([&] { c.window->resize(1100, 1000); });
    // Tall enough that every control of the screen is on it at once.
    c.window->resize(1100, 2400);
    // Waiting for polish lets the layout settle at the new size before names are gathered.
    QVERIFY(QQuickTest::qWaitForPolish(c.window));
    QQuickItem *tabButton = c.ui->waitFor(qtTrId(tab));
    QVERIFY2(tabButton, qPrintable(c.ui->names().join(" | ")));
    c.ui->click(tabButton);
    if (!segment.isEmpty()) {
        QQuickItem *part = c.ui->waitFor(qtTrId(segment));
        QVERIFY2(part, qPrintable(c.ui->names().join(" | ")));
        c.ui->click(part);
    }
    QVERIFY2(c.ui->waitFor(qtTrId(shown), QAccessible::NoRole, 5000),
             qPrintable(c.ui->names().join(" | ")));
    QVERIFY(QQuickTest::qWaitForPolish(c.window));
    // sharedControlNames lists names used by more than one control on the screen; it must be
    // empty.
    QVERIFY2(c.ui->sharedControlNames().isEmpty(),
             qPrintable(c.ui->sharedControlNames().join(" | ")));

    // Each help button is named for what it opens, never for the setting itself.
    QQuickItem *item = c.ui->find(qtTrId(shown));
    QVERIFY(item);
    // Only a screen whose shown control has a help button is checked for that button's name.
    if (QQuickItem *help = item->findChild<QQuickItem *>(QStringLiteral("helpButton"))) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(help);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), qtTrId("helpButtonName").arg(qtTrId(shown)));
    }
}

void TestSettingsUi::helpButtonOpensItsTexts_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("when");
    // Each row is named after its tile's object name and carries the translation ids of the title,
    // the body and the when-to-enable text.
    const auto row = [](const char *tile, const char *title, const char *body, const char *when) {
        QTest::newRow(tile) << QString::fromLatin1(tile) << QByteArray(title) << QByteArray(body)
                            << QByteArray(when);
    };
    row("vpnModeTile", "vpnMode", "helpVpnModeBody", "helpVpnModeWhen");
    row("autoConnectTile", "autoConnect", "helpAutoConnectBody", "helpAutoConnectWhen");
    row("autostartTile", "autostart", "helpAutostartBody", "helpAutostartWhen");
    row("killSwitchTile", "killSwitch", "helpKillSwitchBody", "helpKillSwitchWhen");
    row("systemKillSwitchTile", "systemKillSwitch", "helpSystemKillSwitchBody",
        "helpSystemKillSwitchWhen");
    row("fingerprintTile", "fingerprintOverride", "helpTlsFingerprintBody",
        "helpTlsFingerprintWhen");
    row("dnsTile", "dns", "helpDnsBody", "helpDnsWhen");
    row("disableIpv6Tile", "disableIPv6", "helpDisableIpv6Body", "helpDisableIpv6When");
}

// Checks that the help button's accessible name is the help format applied to the title and that
// its tooltip is the title. It then checks the open sheet shows heading, body, a when-to-enable
// label and the when text, and that closing it leaves the tile's value unchanged.
void TestSettingsUi::helpButtonOpensItsTexts()
{
    QFETCH(QString, tile);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, when);
    SettingsClient &c = *m_client;
    QQuickItem *owner = c.byObjectName(tile);
    QVERIFY(owner);
    QQuickItem *button = owner->findChild<QQuickItem *>(QStringLiteral("helpButton"));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(button);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), qtTrId("helpButtonName").arg(qtTrId(title)));
    QCOMPARE(node->role(), QAccessible::Button);
    QCOMPARE(button->property("toolTip").toString(), qtTrId(title));
    QObject *sheet = button->findChild<QObject *>(QStringLiteral("helpSheet"));
    QVERIFY(sheet);

    c.press(button, Qt::Key_Return);
    QTRY_VERIFY(sheet->property("opened").toBool());
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    QVERIFY(c.findAnywhere(qtTrId(title), QAccessible::Heading, content));
    QStringList shown;
    QList<QQuickItem *> pending{content};
    // Visible text items are gathered breadth-first. Hidden items are skipped together with their
    // children, because continue comes before their children are queued.
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickText"))
            shown.append(item->property("text").toString());
        pending.append(item->childItems());
    }
    // Entry 0 is left out of the comparison, since the heading is checked separately by role
    // above; entries 1 to 3 must be body, label and when text in that order.
    QCOMPARE(shown.mid(1, 3),
             (QStringList{qtTrId(body), qtTrId("helpWhenToEnable"), qtTrId(when)}));
    QQuickItem *close = c.findAnywhere(qtTrId("close"), QAccessible::Button, content);
    QVERIFY(close);
    // The tile underneath keeps its value.
    const bool before = owner->property("switchedOn").toBool();
    c.press(close, Qt::Key_Space);
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QCOMPARE(owner->property("switchedOn").toBool(), before);
}

void TestSettingsUi::sheetDimsTheWindowBehind_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("dark");
    QTest::newRow("theme, light") << "themeTile"
                                  << "themePickerSheet" << false;
    QTest::newRow("theme, dark") << "themeTile"
                                 << "themePickerSheet" << true;
    QTest::newRow("DNS") << "dnsTile"
                         << "dnsPickerSheet" << false;
    // A slash separates the tile's object name from a child's object name, so the help row opens
    // the VPN mode tile's help button.
    QTest::newRow("help") << "vpnModeTile/helpButton"
                          << "helpSheet" << false;
}

// Grabs the window before and after a sheet opens. The pixel at (4,4) beside the sheet must become
// the scrim blended over the earlier colour, and must return to the earlier colour once the sheet
// closes.
void TestSettingsUi::sheetDimsTheWindowBehind()
{
    QFETCH(QString, opener);
    QFETCH(QString, sheet);
    QFETCH(bool, dark);
    SettingsClient &c = *m_client;
    c.app->theme()->setMode(dark ? ThemeProvider::Dark : ThemeProvider::Light);
    QQuickItem *item = c.byObjectName(opener.section('/', 0, 0));
    QVERIFY(item);
    if (opener.contains('/'))
        item = item->findChild<QQuickItem *>(opener.section('/', 1));
    QVERIFY(item);
    // A help sheet is a child of its button, as helpButtonOpensItsTexts shows. Other sheets are
    // found through findPopup.
    QObject *popup = item->findChild<QObject *>(sheet);
    if (!popup)
        popup = c.findPopup(sheet);
    QVERIFY(popup);
    const QColor scrim = qmlValue(c, "Theme.scrim").value<QColor>();
    // An alpha above 0.2 keeps the expected change well beyond the 0.03 tolerance used below.
    QVERIFY2(scrim.alphaF() > 0.2, qPrintable(scrim.name(QColor::HexArgb)));
    // Beside the sheet, which is narrower than the window, and above it.
    const QPoint spot(4, 4);
    QVERIFY(c.window->width() > 600);
    // The colours animate to the theme.
    QTRY_COMPARE(qmlValue(c, "Theme.darkness").toReal(), dark ? 1.0 : 0.0);
    const QColor before = c.window->grabWindow().pixelColor(spot);

    c.press(item, Qt::Key_Return);
    QTRY_VERIFY(popup->property("opened").toBool());
    // A position of 1.0 means the opening transition is complete, so the scrim is fully in before
    // the second grab.
    QTRY_COMPARE(popup->property("position").toReal(), 1.0);
    const QColor after = c.window->grabWindow().pixelColor(spot);
    // Scrim over what was there, channel by channel.
    const auto over = [&](qreal under, qreal top) {
        return top * scrim.alphaF() + under * (1 - scrim.alphaF());
    };
    const QString seen = QStringLiteral("before %1, after %2, scrim %3")
                             .arg(before.name(), after.name(), scrim.name(QColor::HexArgb));
    QVERIFY2(qAbs(after.redF() - over(before.redF(), scrim.redF())) < 0.03, qPrintable(seen));
    QVERIFY2(qAbs(after.greenF() - over(before.greenF(), scrim.greenF())) < 0.03, qPrintable(seen));
    QVERIFY2(qAbs(after.blueF() - over(before.blueF(), scrim.blueF())) < 0.03, qPrintable(seen));

    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    // An exact match shows the scrim has gone completely and no other change was left behind.
    QTRY_COMPARE(c.window->grabWindow().pixelColor(spot), before);
    c.app->theme()->setMode(ThemeProvider::System);
}

// Whichever way the theme was set, the sheet must open with focus on the current choice and, for a
// screen reader, only that radio row checked. It is checked first with Dark and then with System
// while the sheet is still rising.
void TestSettingsUi::sheetRisesOnTheChoiceMadeElsewhere()
{
    SettingsClient &c = *m_client;
    QObject *popup = c.findPopup(QStringLiteral("themePickerSheet"));
    QVERIFY(popup);
    c.app->theme()->setMode(ThemeProvider::Dark);
    QVERIFY(c.press(qtTrId("theme"), Qt::Key_Return));
    QTRY_COMPARE(c.focusedName(), qtTrId("themeDark"));
    // A screen reader hears radio buttons, only the current choice checked.
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    for (const char *key : {"themeLight", "themeDark", "themeAuto"}) {
        QQuickItem *row = c.findAnywhere(qtTrId(key), QAccessible::NoRole, content);
        QVERIFY2(row, key);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(node->role(), QAccessible::RadioButton);
        QVERIFY(node->state().checkable);
        // qstrcmp returns 0 only for the dark row, so exactly one of the three rows must report
        // checked.
        QCOMPARE(bool(node->state().checked), qstrcmp(key, "themeDark") == 0);
    }
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());

    c.app->theme()->setMode(ThemeProvider::System);
    QVERIFY(c.press(qtTrId("theme"), Qt::Key_Return));
    // While the sheet still rises, keys already go to the current choice.
    QTRY_VERIFY(c.window->activeFocusItem() &&
                c.window->activeFocusItem()->property("radioGroupMember").toBool());
    // The radio-focus wait above may end while the sheet is still rising, and the focused row must
    // already be automatic at that point.
    QCOMPARE(c.focusedName(), qtTrId("themeAuto"));
    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
}

// On a short window a long sheet stays inside it and shows that it scrolls.
void TestSettingsUi::sheetScrollsWithinTheWindow_data()
{
    // Both sizes are short enough that the fingerprint list cannot fit in the window.
    QTest::addColumn<QSize>("shortWindow");
    QTest::newRow("narrow and short") << QSize(420, 560);
    QTest::newRow("smallest window") << QSize(360, 560);
}

void TestSettingsUi::sheetScrollsWithinTheWindow()
{
    QFETCH(QSize, shortWindow);
    SettingsClient &c = *m_client;
    QObject *popup = c.findPopup(QStringLiteral("fingerprintSheet"));
    QVERIFY(popup);
    const QSize size = c.window->size();
    // Closes the sheet and restores the earlier size however the test ends. The polish result is
    // ignored because a guard cannot fail the test.
    const auto restore = qScopeGuard([&] {
        c.key(Qt::Key_Escape);
        c.window->resize(size);
        (void)QQuickTest::qWaitForPolish(c.window);
    });
    c.window->resize(shortWindow);
    QVERIFY(QQuickTest::qWaitForPolish(c.window));
    // Confirms the window really took the requested size; otherwise the row would not test a short
    // window.
    QCOMPARE(c.window->size(), shortWindow);
    QVERIFY(c.press(qtTrId("fingerprintOverride"), Qt::Key_Return));
    QTRY_VERIFY(popup->property("opened").toBool());
    QTRY_COMPARE(popup->property("position").toReal(), 1.0);

    const QRectF box(popup->property("x").toReal(), popup->property("y").toReal(),
                     popup->property("width").toReal(), popup->property("height").toReal());
    QVERIFY2(QRectF(0, 0, c.window->width(), c.window->height()).contains(box),
             qPrintable(QStringLiteral("the sheet at %1,%2 %3x%4")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())));
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    // The items it draws: a scroll bar belongs to its flickable's attached object.
    QList<QQuickItem *> items{content};
    for (qsizetype i = 0; i < items.size(); ++i)
        items += items.at(i)->childItems();
    QQuickItem *bar = nullptr;
    // When several visible scroll bars exist, the last one found in the walk is the one checked.
    for (QQuickItem *item : std::as_const(items))
        if (item->inherits("QQuickScrollBar") && item->isVisible())
            bar = item;
    QVERIFY2(bar, "no scroll bar in the sheet");
    // A size below 1 means the bar's view shows only part of its content, so the list really
    // scrolls.
    QVERIFY(bar->property("size").toReal() < 1);
    // Shown before anyone scrolls, not only while the list moves.
    QTRY_VERIFY2(bar->opacity() > 0.99, qPrintable(QString::number(bar->opacity())));

    // Every choice can be reached: the keyboard walks to the last and it comes into sight.
    QQuickItem *scroller = nullptr;
    QList<QQuickItem *> rows;
    for (QQuickItem *item : std::as_const(items)) {
        if (item->objectName() == QStringLiteral("sheetScroller"))
            scroller = item;
        if (item->property("radioGroupMember").toBool() && item->isVisible())
            rows.append(item);
    }
    QVERIFY(scroller);
    // One visible radio row per known fingerprint shows that every option is drawn.
    QCOMPARE(rows.size(), SettingsFormat::fingerprints().size());
    QTRY_VERIFY(c.window->activeFocusItem() &&
                c.window->activeFocusItem()->property("radioGroupMember").toBool());
    // Each Down must move focus. Otherwise the QVERIFY ends the test, instead of the loop spinning
    // forever on a row that cannot advance.
    while (c.window->activeFocusItem() != rows.last()) {
        const QQuickItem *was = c.window->activeFocusItem();
        c.key(Qt::Key_Down);
        QVERIFY(c.window->activeFocusItem() != was);
    }
    const QRectF view = scroller->mapRectToScene(scroller->boundingRect());
    const QRectF last = rows.last()->mapRectToScene(rows.last()->boundingRect());
    // One pixel of slack above and below absorbs rounding in the mapped rectangles.
    QVERIFY2(view.adjusted(0, -1, 0, 1).contains(last),
             qPrintable(QStringLiteral("the last row at y %1-%2, the view %3-%4")
                            .arg(last.top())
                            .arg(last.bottom())
                            .arg(view.top())
                            .arg(view.bottom())));

    c.key(Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
}

void TestSettingsUi::wizardWalk_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("after");
    QTest::addColumn<bool>("seen");
    QTest::addColumn<QString>("refusal");
    // Steps: "choose N" clicks the page's Nth card, "chosen N" finds it selected, "blocked" finds
    // Next disabled and Enter staying; "next", "skip", "back", "close" (×), "done", "double"
    // (a double click on Done).
    const QStringList skipAll{"skip", "skip", "skip", "skip", "skip"};
    // off lists the four switches the wizard can touch, all false. Each row sets before, walks the
    // steps and compares after. seen is whether the wizard must finish and be marked seen.
    // refusal, when set, is injected as the autostart error.
    const QVariantMap off{{"systemKillSwitch", false},
                          {"disableIPv6", false},
                          {"killSwitch", false},
                          {"autostart", false}};
    QVariantMap ipv6Off = off;
    ipv6Off["disableIPv6"] = true;
    ipv6Off["systemKillSwitch"] = true;
    QTest::newRow("all skipped") << QStringList{"blocked"} + skipAll + QStringList{"done"} << off
                                 << off << true << QString();
    // Starting from ipv6Off, the expected result differs only in systemKillSwitch turned off,
    // while disableIPv6 stays on.
    QVariantMap standard = ipv6Off;
    standard["systemKillSwitch"] = false;
    QTest::newRow("anywhere else leaves IPv6")
        << QStringList{"blocked", "choose 1", "next", "blocked", "skip",
                       "skip",    "skip",     "skip", "done"}
        << ipv6Off << standard << true << QString();
    QVariantMap everything = ipv6Off;
    everything["killSwitch"] = true;
    QTest::newRow("answer, back, skip")
        << QStringList{"choose 0", "next", "choose 0", "back", "chosen 0", "skip",
                       "chosen 0", "skip", "skip",     "skip", "skip",     "done"}
        << off << everything << true << QString();
    // Closing with × on the last page must apply nothing and leave the wizard unseen, since the
    // expected after is still off.
    QTest::newRow("× on the done page")
        << QStringList{"choose 0", "next", "choose 0", "next", "skip", "skip", "skip", "close"}
        << off << off << false << QString();
    QVariantMap wifi = off;
    wifi["killSwitch"] = true;
    // A double click on Done must still produce a single finished signal; the check after the loop
    // catches a second run.
    QTest::newRow("double click on Done")
        << QStringList{"skip", "choose 0", "next", "skip", "skip", "skip", "double"} << off << wifi
        << true << QString();
    QTest::newRow("autostart refused")
        << QStringList{"skip", "choose 0", "next", "choose 0", "next", "skip", "skip", "done"}
        << off << wifi << true << QStringLiteral("autostart folder is not writable");
}

// Applies the row's starting settings, clears the seen marker and opens the wizard from its card
// on the servers tab. It then performs the steps and checks the outcome: page closed, finished
// count, seen flag, settings, a tunnel still disconnected. Finally it clears faults and sets every
// after key to false.
void TestSettingsUi::wizardWalk()
{
    QFETCH(QStringList, steps);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, after);
    QFETCH(bool, seen);
    QFETCH(QString, refusal);
    SettingsClient &c = *m_client;
    c.disconnect();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Each value is applied through the meta-object and waited for, so a setter that takes
        // effect asynchronously has settled before the walk begins.
        c.settings()->setProperty(it.key().toLatin1(), it.value());
        QTRY_COMPARE(c.settings()->property(it.key().toLatin1()), it.value());
    }
    // Removing the marker makes this run behave like a first run and lets the seen check at the
    // end mean something.
    c.prefs->remove(QStringLiteral("setup_wizard_seen"));
    if (!refusal.isEmpty())
        c.setCoreFaults({{"autostart_error", refusal}});
    SetupWizard *wizard = c.app->setupWizard();
    QSignalSpy finished(wizard, &SetupWizard::finished);
    // A page that trips over its own bindings shows it here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("SetupWizardPage")));

    QQuickItem *tab = c.ui->waitFor(qtTrId("tabServers"));
    QVERIFY(tab);
    c.ui->click(tab);
    QQuickItem *opener = c.ui->waitFor(qtTrId("setupAssistantCardTitle"), QAccessible::Button);
    QVERIFY2(opener, qPrintable(c.ui->names().join(" | ")));
    QObject *page = c.findPopup(QStringLiteral("setupWizardPage"));
    QVERIFY(page);
    c.ui->click(opener);
    QTRY_VERIFY(page->property("opened").toBool());
    // A failed step leaves no page over the next row's window.
    const auto closeAfterwards = qScopeGuard([page] { QMetaObject::invokeMethod(page, "close"); });
    auto *content = page->property("contentItem").value<QQuickItem *>();
    QVERIFY(content);
    // Breadth-first search by object name, hidden items included, and null when nothing matches.
    const auto button = [&](const char *name) {
        QList<QQuickItem *> pending{content};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == QLatin1String(name))
                return item;
            pending.append(item->childItems());
        }
        return static_cast<QQuickItem *>(nullptr);
    };
    // The cards shown, top to bottom.
    const auto cards = [&] {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{content};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->property("radioGroupMember").toBool())
                found.append(item);
            pending.append(item->childItems());
        }
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
        });
        return found;
    };
    const auto click = [&](QQuickItem *item) {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        // The page fades in for a moment; a click lands once it is there.
        QTRY_VERIFY(item->isEnabled());
        c.ui->click(item);
    };

    for (const QString &step : std::as_const(steps)) {
        // The page is recorded before each step, so next, skip, back and blocked can be checked
        // relative to it.
        const int at = wizard->page();
        const QString what = step.section(' ', 0, 0);
        // A step without a number gives toInt an empty string and so n = 0.
        const int n = step.section(' ', 1).toInt();
        if (what == "choose") {
            QTRY_VERIFY(cards().size() > n);
            click(cards().at(n));
            QTRY_VERIFY(cards().at(n)->property("selected").toBool());
            // Choosing a card must enable Next, the reverse of the blocked check.
            QVERIFY(button("wizardNext")->isEnabled());
        } else if (what == "chosen") {
            QTRY_VERIFY(cards().size() > n);
            // Exactly card n must be selected, and its accessibility state must agree, with every
            // other card unchecked.
            for (int i = 0; i < cards().size(); ++i) {
                QCOMPARE(cards().at(i)->property("selected").toBool(), i == n);
                // What a screen reader hears: checkable cards, the chosen one checked.
                QAccessibleInterface *node = QAccessible::queryAccessibleInterface(cards().at(i));
                QCOMPARE(node->role(), QAccessible::RadioButton);
                QVERIFY(node->state().checkable);
                QCOMPARE(bool(node->state().checked), i == n);
            }
            QVERIFY2(c.ui->sharedControlNames().isEmpty(),
                     qPrintable(c.ui->sharedControlNames().join(" | ")));
        } else if (what == "blocked") {
            QVERIFY(!button("wizardNext")->isEnabled());
            // Radio buttons, none checked yet.
            QTRY_VERIFY(!cards().isEmpty());
            for (QQuickItem *card : cards()) {
                QAccessibleInterface *node = QAccessible::queryAccessibleInterface(card);
                QCOMPARE(node->role(), QAccessible::RadioButton);
                QVERIFY(node->state().checkable);
                QVERIFY(!node->state().checked);
            }
            QVERIFY2(c.ui->sharedControlNames().isEmpty(),
                     qPrintable(c.ui->sharedControlNames().join(" | ")));
            // With nothing chosen, Return must not advance; the page stays where it was.
            c.key(Qt::Key_Return);
            QCOMPARE(wizard->page(), at);
        } else if (what == "next" || what == "skip" || what == "back") {
            click(button(what == "next"   ? "wizardNext"
                         : what == "skip" ? "wizardSkip"
                                          : "wizardBack"));
            // next and skip must advance exactly one page, and back must go exactly one page back.
            QTRY_COMPARE(wizard->page(), at + (what == "back" ? -1 : 1));
        } else if (what == "close") {
            // Close is not checked here; the loop's end checks the page closed and the seen flag.
            click(button("wizardClose"));
        } else if (what == "done") {
            // Done is only valid on the wizard's last page, so a miscounted step list fails here,
            // not at a missing button.
            QCOMPARE(at, SetupWizard::donePage);
            QVERIFY2(c.ui->sharedControlNames().isEmpty(),
                     qPrintable(c.ui->sharedControlNames().join(" | ")));
            click(button("wizardFinish"));
        } else if (what == "double") {
            QQuickItem *done = button("wizardFinish");
            QVERIFY(done);
            QTRY_VERIFY(done->isEnabled());
            // Two clicks in quick succession at the button's centre, in window coordinates, as a
            // user's double click would be.
            QTest::mouseDClick(c.window, Qt::LeftButton, {},
                               done->mapToScene({done->width() / 2, done->height() / 2}).toPoint());
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QTRY_VERIFY(!page->property("visible").toBool());
    // When the wizard must be seen, one finished signal is awaited before the refusal and the
    // late-run checks.
    if (seen)
        QTRY_COMPARE(finished.count(), 1);
    if (!refusal.isEmpty())
        QVERIFY2(c.ui->waitFor(refusal, QAccessible::AlertMessage),
                 qPrintable(c.ui->names().join(" | ")));
    // A second run started by a late click would still be finishing, or have finished again.
    QCoreApplication::processEvents();
    QTRY_VERIFY(!wizard->finishing());
    QCOMPARE(finished.count(), seen ? 1 : 0);
    // The stored seen flag must match the row: set by Done, left unset by ×.
    QCOMPARE(SetupWizard::seen(*c.prefs), seen);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QCOMPARE(c.settings()->property(it.key().toLatin1()), it.value());
    // Walking the wizard must never start a connection.
    QCOMPARE(c.tunnel()->controller()->state(), TunnelController::TunnelState::Disconnected);
    c.setCoreFaults({});
    // Every after key is set to false whatever the row's before, which for these boolean switches
    // restores the off state.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        c.settings()->setProperty(it.key().toLatin1(), false);
}

void TestSettingsUi::wizardProgressGrowsFromTheReadingStart_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en";
    QTest::newRow("Farsi") << "fa";
}

// Opens the wizard directly and skips one page. The progress fill must then cover between a
// quarter and a half of its bar and start from the reading edge: the left in English, the right in
// Farsi.
void TestSettingsUi::wizardProgressGrowsFromTheReadingStart()
{
    QFETCH(QString, locale);
    SettingsClient &c = *m_client;
    QQuickItem *tab = c.ui->waitFor(qtTrId("tabServers"));
    QVERIFY(tab);
    c.ui->click(tab);
    c.app->locale()->setLocale(locale);
    // Guards run in reverse order of declaration, so the page is closed first and English is
    // restored afterwards.
    const auto restore = qScopeGuard([&c] { c.app->locale()->setLocale(QStringLiteral("en")); });
    QObject *page = c.findPopup(QStringLiteral("setupWizardPage"));
    QVERIFY(page);
    QMetaObject::invokeMethod(page, "open");
    const auto closeAfterwards = qScopeGuard([page] { QMetaObject::invokeMethod(page, "close"); });
    QTRY_VERIFY(page->property("opened").toBool());
    QQuickItem *fill = c.byObjectName(QStringLiteral("wizardProgress"));
    QVERIFY(fill);
    QQuickItem *bar = fill->parentItem();
    // One skip moves the wizard past its first page, which gives the fill a width inside the range
    // checked next.
    c.app->setupWizard()->skip();
    QTRY_VERIFY(fill->width() > bar->width() / 4 && fill->width() < bar->width() / 2);
    const qreal start = fill->mapToItem(bar, {0, 0}).x();
    const qreal end = start + fill->width();
    // In Farsi the fill must end exactly at the bar's right edge; in English it must start exactly
    // at x 0.
    if (locale == "fa")
        QCOMPARE(end, bar->width());
    else
        QCOMPARE(start, 0.0);
    QMetaObject::invokeMethod(page, "close");
    QTRY_VERIFY(!page->property("visible").toBool());
}

// Provides main. Since QtGui is linked and widgets are not, it creates a QGuiApplication and runs
// the slots in the order they are declared.
QTEST_MAIN(TestSettingsUi)
#include "tst_settingsui.moc"
