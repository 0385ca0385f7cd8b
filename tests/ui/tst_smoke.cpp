#include "app/korvanapp.h"
#include "app/startup.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/filedamage.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Starts the real root window on the display the test command provides and saves what it shows.
class TestSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void windowOpensAndRenders();
    void restoredSettingsAreToldOnce();
};

namespace {

// A shown item that reads `text`.
bool showsText(QQuickWindow *window, const QString &text)
{
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->property("text").toString() == text)
            return true;
        pending.append(item->childItems());
    }
    return false;
}

} // namespace

void TestSmoke::windowOpensAndRenders()
{
    TestEnvironment env;
    // The window shows the root's holders; no core and no service are needed to draw it.
    Preferences prefs(env.preferencesFile());
    MemorySecureStorage storage;
    KorvanApp::Options options;
    options.preferences = &prefs;
    options.secureStorage = &storage;
    options.nativeSystemEvents = false;
    KorvanApp root(std::move(options));
    QQmlApplicationEngine engine;
    QQuickWindow *window = Startup::openMainWindow(engine);
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("Korvan"));
    QVERIFY(window->minimumWidth() > 0 && window->minimumWidth() <= 400);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    QVERIFY(frames.count() > 0 || frames.wait(5000));

    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
    // Something was drawn: the title text gives more than one colour.
    const QRgb corner = shot.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < shot.height() && !varied; y += 4)
        for (int x = 0; x < shot.width() && !varied; x += 4)
            varied = shot.pixel(x, y) != corner;
    QVERIFY(varied);

    const QString out = QStringLiteral(KORVAN_TEST_OUTPUT_DIR) + QStringLiteral("/smoke.png");
    QVERIFY(shot.save(out));
    qInfo("screenshot: %s", qPrintable(out));
}

// A damaged preference file read from its copy is told in a snack bar by the window, once: the
// next start reads the file made whole again and says nothing.
void TestSmoke::restoredSettingsAreToldOnce()
{
    TestEnvironment env;
    const QString path = Preferences::defaultFilePath();
    {
        Preferences good(path);
        good.setBoolean(QStringLiteral("kill_switch"), true);
        QVERIFY(good.sync());
    }
    QVERIFY(TestSupport::damageFile(path, TestSupport::fileDamages.at(0)));

    for (const bool damaged : {true, false}) {
        Preferences prefs(path);
        MemorySecureStorage storage;
        KorvanApp::Options options;
        options.preferences = &prefs;
        options.secureStorage = &storage;
        options.nativeSystemEvents = false;
        KorvanApp root(std::move(options));
        QCOMPARE(root.settingsRestored(), damaged);
        QQmlApplicationEngine engine;
        QQuickWindow *window = Startup::openMainWindow(engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window's language is in force once it is open.
        const QString notice = qtTrId("settingsRestoredNotice");
        QVERIFY(notice != QLatin1String("settingsRestoredNotice"));
        QCOMPARE(showsText(window, notice), damaged);
        QVERIFY(!root.settingsRestored());
        QCOMPARE(prefs.boolean(QStringLiteral("kill_switch")), true);
    }
}

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
