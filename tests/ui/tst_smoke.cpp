#include "app/korvanapp.h"
#include "app/startup.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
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
};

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

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
