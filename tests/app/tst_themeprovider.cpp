#include "app/themeprovider.h"
#include "platform/preferences.h"
#include "platform/systemtheme.h"
#include "support/awaittask.h"
#include "support/privatebus.h"
#include "support/testenvironment.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

using TestSupport::awaitTask;
using Mode = ThemeProvider::ThemeMode;

namespace {

// The system setting as the test wants it; none = unreadable.
struct FakeSystem {
    std::optional<bool> dark;
    QList<bool> titleBarCalls;
    ThemeProvider::BrightnessReader reader()
    {
        return [this]() -> QCoro::Task<std::optional<bool>> {
            co_return dark;
        };
    }
    ThemeProvider::TitleBarSetter titleBar()
    {
        return [this](bool d) {
            titleBarCalls.append(d);
        };
    }
};

// Answers the desktop portal's Settings.Read on a private bus.
class PortalSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 0;
public Q_SLOTS:
    QDBusVariant Read(const QString &ns, const QString &key)
    {
        if (ns != QLatin1String("org.freedesktop.appearance") ||
            key != QLatin1String("color-scheme"))
            return QDBusVariant(QString());
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

} // namespace

class TestThemeProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedModeAndSystemReading_data();
    void storedModeAndSystemReading();
    void watcherPicksUpChangesAndRepeatsTitleBar();
    void setModeStoresPreference();
    void automaticWithNothingToFollowLightensADarkFrame();
    void portalReading();
};

void TestThemeProvider::storedModeAndSystemReading_data()
{
    QTest::addColumn<QString>("stored"); // "" = absent
    QTest::addColumn<int>("system");     // -1 unreadable, 0 light, 1 dark
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("effective");
    QTest::addColumn<QList<bool>>("titleBar");
    QTest::newRow("system follows dark Windows")
        << "" << 1 << int(Mode::System) << int(Mode::Dark) << QList<bool>{true};
    QTest::newRow("light while Windows is dark")
        << "light" << 1 << int(Mode::Light) << int(Mode::Light) << QList<bool>{false, false};
    QTest::newRow("system, nothing readable: no call")
        << "" << -1 << int(Mode::System) << int(Mode::System) << QList<bool>{};
    QTest::newRow("unknown text reads as system")
        << "sepia" << 0 << int(Mode::System) << int(Mode::Light) << QList<bool>{false};
    QTest::newRow("dark, unreadable system")
        << "dark" << -1 << int(Mode::Dark) << int(Mode::Dark) << QList<bool>{true};
}

void TestThemeProvider::storedModeAndSystemReading()
{
    QFETCH(QString, stored);
    QFETCH(int, system);
    QFETCH(int, mode);
    QFETCH(int, effective);
    QFETCH(QList<bool>, titleBar);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    if (!stored.isEmpty())
        prefs.setText(QStringLiteral("theme_mode"), stored);
    FakeSystem sys;
    if (system >= 0)
        sys.dark = system == 1;
    ThemeProvider provider(&prefs, sys.reader(), sys.titleBar(), std::chrono::hours(1));
    QCOMPARE(int(provider.mode()), mode);
    QCOMPARE(int(provider.effectiveMode()), effective);
    QCOMPARE(provider.isDark(), effective == int(Mode::Dark));
    // One call at load (when the mode is explicit) and one per readable reading.
    QCOMPARE(sys.titleBarCalls, titleBar);
}

void TestThemeProvider::watcherPicksUpChangesAndRepeatsTitleBar()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    FakeSystem sys;
    sys.dark = true;
    ThemeProvider provider(&prefs, sys.reader(), sys.titleBar(), std::chrono::milliseconds(10));
    QVERIFY(provider.isDark());
    QSignalSpy spy(&provider, &ThemeProvider::changed);
    sys.dark = false;
    QVERIFY(spy.wait(2000));
    QCOMPARE(int(provider.effectiveMode()), int(Mode::Light));
    // Readings go on, and each one repeats the title-bar call even without a change.
    const qsizetype before = sys.titleBarCalls.size();
    QTRY_VERIFY(sys.titleBarCalls.size() >= before + 2);
    QCOMPARE(sys.titleBarCalls.last(), false);
    QCOMPARE(spy.count(), 1);
}

void TestThemeProvider::setModeStoresPreference()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    FakeSystem sys;
    ThemeProvider provider(&prefs, sys.reader(), sys.titleBar(), std::chrono::hours(1));
    provider.setMode(Mode::Dark);
    QCOMPARE(prefs.text(QStringLiteral("theme_mode")), QStringLiteral("dark"));
    QCOMPARE(sys.titleBarCalls, QList<bool>{true});
    provider.setMode(Mode::Light);
    QCOMPARE(prefs.text(QStringLiteral("theme_mode")), QStringLiteral("light"));
    provider.setMode(Mode::System);
    QVERIFY(!prefs.contains(QStringLiteral("theme_mode")));
    QCOMPARE(sys.titleBarCalls, (QList<bool>{true, false}));
}

// The window paints light when the desktop says nothing: a frame this client darkened follows.
void TestThemeProvider::automaticWithNothingToFollowLightensADarkFrame()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    FakeSystem sys;
    ThemeProvider provider(&prefs, sys.reader(), sys.titleBar(), std::chrono::hours(1));
    provider.setMode(Mode::Dark);
    provider.setMode(Mode::System);
    QVERIFY(!provider.isDark());
    QCOMPARE(sys.titleBarCalls, (QList<bool>{true, false}));
    // Light already: nothing more to ask.
    provider.setMode(Mode::System);
    QCOMPARE(sys.titleBarCalls, (QList<bool>{true, false}));
}

void TestThemeProvider::portalReading()
{
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    const QString address = bus.address();

    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    KORVAN_AWAIT(none, readSystemDarkMode(client));
    QVERIFY2(!none.has_value(), "no portal: unreadable");

    QDBusConnection portalBus = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    PortalSettings portal;
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    for (const auto &[scheme, expected] : {std::pair{1u, std::optional<bool>(true)},
                                           {2u, std::optional<bool>(false)},
                                           {0u, std::optional<bool>()}}) {
        portal.scheme = scheme;
        KORVAN_AWAIT(reading, readSystemDarkMode(client));
        QCOMPARE(reading, expected);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

QTEST_GUILESS_MAIN(TestThemeProvider)
#include "tst_themeprovider.moc"
