// The real window over the real root, dev server and stand-in core, driven as a user (and a
// screen reader) would: controls are found by their accessible names.
#include "account/account.h"
#include "account/devserverprocess.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "app/startup.h"
#include "platform/clientlog.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"
#include "uidriver.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTcpServer>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace std::chrono_literals;

namespace {

std::shared_ptr<KorvanFFI> coreLibrary()
{
    static const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    return ffi;
}

bool hasManagedConfig(Tunnel *tunnel)
{
    for (const TunnelConfig &config : tunnel->servers()->configs())
        if (tunnel->servers()->isManaged(config.server()))
            return true;
    return false;
}

// One signed-out client: its root, its window and the services behind it.
class Client {
public:
    Client()
    {
        m_env.setVariable("KORVAN_CORE_FAULTS", faultsPath().toLocal8Bit());
        setCoreFaults({});
        KorvanApp::Options options;
        options.preferences = &prefs;
        options.secureStorage = &storage;
        options.ffi = coreLibrary();
        options.account.defaultApiBaseUrl = server.base();
        options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
        options.nativeSystemEvents = false;
        app = std::make_unique<KorvanApp>(std::move(options));
        window = Startup::openMainWindow(engine);
        if (window) {
            app->setWindow(window);
            ui = std::make_unique<UiDriver>(window);
        }
    }
    ~Client()
    {
        ui.reset();
        // The window goes before the holders it shows.
        const auto roots = engine.rootObjects();
        for (QObject *root : roots)
            delete root;
        setCoreFaults({});
        coreLibrary()->stopTunnel();
        clientLogFlush();
    }

    [[nodiscard]] QString faultsPath() const
    {
        return m_env.root() + QStringLiteral("/faults.json");
    }
    void setCoreFaults(const QJsonObject &faults) const
    {
        QFile file(faultsPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(faults).toJson());
    }

    /// Types the demo credentials into the login screen and presses "Sign in".
    bool signInThroughTheScreen()
    {
        QQuickItem *email = ui->waitFor(QStringLiteral("Email"), QAccessible::EditableText);
        QQuickItem *password = ui->find(QStringLiteral("Password"), QAccessible::EditableText);
        if (!email || !password || !UiDriver::isProtected(password)) {
            qWarning() << "shown:" << ui->names() << "password field" << password;
            return false;
        }
        ui->type(email, QStringLiteral("demo@korvan.test"));
        ui->type(password, QStringLiteral("korvan-demo-1"));
        // The form's button, not the tab of the same name above it.
        QQuickItem *signIn = ui->findOfType(QStringLiteral("Sign in"), QStringLiteral("AppButton"));
        if (!signIn)
            return false;
        ui->click(signIn);
        const bool in =
            QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::Main; }, 20000);
        if (!in)
            qWarning() << "not signed in: email" << email->property("text") << "password length"
                       << password->property("text").toString().size() << "error"
                       << app->account()->session()->loginError() << "busy"
                       << app->account()->session()->busy() << "signed in"
                       << app->account()->session()->signedIn() << "button at"
                       << signIn->mapToScene(QPointF(0, 0)) << signIn->size() << "window"
                       << window->size();
        return in;
    }

    Tunnel *tunnel() const { return app->tunnel(); }

    TestEnvironment m_env;
    DevServerProcess server;
    Preferences prefs{m_env.preferencesFile()};
    MemorySecureStorage storage;
    std::unique_ptr<KorvanApp> app;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    std::unique_ptr<UiDriver> ui;
};

} // namespace

// One client for the whole run, as a user has it: signed in, used, signed out.
class TestEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void signInConnectDisconnect();
    void failingStartShowsTheErrorOnEveryTab();
    void takenListenPortIsNamedWithWhatToDo();
    void unarmedKillSwitchBannerShowsTheCoreError();
    void signOutReturnsToTheLoginScreen();
    void cleanupTestCase();

private:
    std::unique_ptr<Client> m_client;
};

void TestEndToEnd::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QVERIFY(coreLibrary()->init());
    m_client = std::make_unique<Client>();
    QVERIFY(m_client->server.isRunning());
    QVERIFY(m_client->window);
    QVERIFY(QTest::qWaitForWindowExposed(m_client->window));
}

void TestEndToEnd::cleanupTestCase()
{
    // Requests still on their way (the sign-out's notice to the server) are the teardown's to
    // drop.
    m_client.reset();
}

void TestEndToEnd::signInConnectDisconnect()
{
    Client &c = *m_client;
    // Without a session the gate shows the login screen.
    QVERIFY(QTest::qWaitFor([&] { return c.app->gate()->outcome() == AuthGate::SignIn; }, 10000));
    QVERIFY(c.signInThroughTheScreen());

    // The binder installed the account's servers; the power button is there.
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(c.tunnel()); }, 15000));
    QVERIFY(c.tunnel()->servers()->hasValidActiveIndex());
    // The power button is named by what pressing it does.
    QQuickItem *power = c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button);
    QVERIFY2(power, qPrintable(c.ui->names().join(" | ")));
    QCOMPARE(c.ui->findOfType(qtTrId("cnConnect"), QStringLiteral("PowerButton")), power);

    c.ui->click(power);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return c.tunnel()->controller()->state() == TunnelController::TunnelState::Connected;
        },
        25000));
    QVERIFY(QTest::qWaitFor([&] { return c.ui->find(QStringLiteral("Connected")); }, 5000));
    // The uptime ticks.
    const QRegularExpression clock(QStringLiteral("^\\d+:\\d\\d:\\d\\d$"));
    QString uptime;
    QVERIFY(QTest::qWaitFor([&] { return !(uptime = c.ui->nameMatching(clock)).isEmpty(); }, 5000));
    QVERIFY2(QTest::qWaitFor([&] { return c.ui->nameMatching(clock) != uptime; }, 5000),
             qPrintable(uptime));
    const QImage connected = c.window->grabWindow();
    connected.save(QStringLiteral(KORVAN_TEST_OUTPUT_DIR) + QStringLiteral("/e2e-connected.png"));

    QCOMPARE(c.ui->findOfType(qtTrId("disconnect"), QStringLiteral("PowerButton")), power);
    c.ui->click(power);
    QVERIFY(QTest::qWaitFor(
        [&] {
            return c.tunnel()->controller()->state() == TunnelController::TunnelState::Disconnected;
        },
        15000));
    QVERIFY(!coreLibrary()->isRunning());
    QVERIFY(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button, 5000));
}

void TestEndToEnd::failingStartShowsTheErrorOnEveryTab()
{
    Client &c = *m_client;
    QCOMPARE(c.app->gate()->outcome(), AuthGate::Main);
    const QString failure = QStringLiteral("the core refused the configuration");
    c.setCoreFaults(QJsonObject{{"start_error", failure}});

    c.ui->click(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.tunnel()->controller()->state() == TunnelController::TunnelState::Error; },
        25000));
    // The error line of the connect screen says what tapping it does, and does it; the core's
    // English text is the detail of a line in the user's language.
    QQuickItem *errorLine = c.ui->waitFor(qtTrId("cnError") + QStringLiteral(": ") + failure,
                                          QAccessible::Button, 5000);
    QVERIFY(errorLine);
    QCOMPARE(UiDriver::description(errorLine), qtTrId("copy"));
    QGuiApplication::clipboard()->clear();
    c.ui->click(errorLine);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), failure);

    // On another tab the status bar carries it; it comes before the page in the focus order,
    // as it is drawn above it. Tapping the bar returns to the connect screen.
    QQuickItem *account = c.ui->find(QStringLiteral("Account"));
    QVERIFY2(account, qPrintable(c.ui->names().join(" | ")));
    c.ui->click(account);
    QQuickItem *bar = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return (bar = c.ui->findOfType(qtTrId("cnError") + QStringLiteral(" · ") + failure,
                                           QStringLiteral("ConnectionStatusBar")));
        },
        5000));
    QQuickItem *pageEntry = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return (pageEntry =
                        c.ui->findOfType(QStringLiteral("Sign out"), QStringLiteral("Tile")));
        },
        5000));
    const QList<QQuickItem *> chain = UiDriver::focusChain(c.window);
    QVERIFY(chain.contains(bar) && chain.contains(pageEntry));
    QVERIFY2(chain.indexOf(bar) < chain.indexOf(pageEntry),
             qPrintable(QStringLiteral("bar at %1, page entry at %2")
                            .arg(chain.indexOf(bar))
                            .arg(chain.indexOf(pageEntry))));
    QVERIFY(!c.ui->findOfType(qtTrId("cnConnect"), QStringLiteral("PowerButton")));
    c.ui->click(bar);
    QVERIFY(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button, 5000));
    QVERIFY(QTest::qWaitFor([&] { return !bar->isVisible(); }, 5000));
}

// Another program holds the port a configuration listens on: the user is told which port and
// what to do, in place of "Could not connect"; the core's own text stays the copyable detail.
void TestEndToEnd::takenListenPortIsNamedWithWhatToDo()
{
    Client &c = *m_client;
    c.setCoreFaults({});
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(other.serverPort());
    TunnelConfig::Fields fields;
    fields.server = QStringLiteral("127.0.0.1:9");
    fields.userId = QStringLiteral("u-test");
    fields.listen = QStringLiteral("127.0.0.1:") + port;
    ServerList *servers = c.tunnel()->servers();
    const TunnelOperation added = servers->addConfig(TunnelConfig(fields));
    QTRY_VERIFY(added.isFinished());
    const int own = servers->configCount() - 1;
    QCOMPARE(servers->configs().at(own).server(), fields.server);
    const TunnelOperation chosen = servers->selectConfig(own);
    QTRY_VERIFY(chosen.isFinished());

    c.ui->click(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button));
    QVERIFY(QTest::qWaitFor(
        [&] { return c.tunnel()->controller()->state() == TunnelController::TunnelState::Error; },
        25000));
    const QString refusal = c.tunnel()->controller()->lastError();
    const QString message = qtTrId("cnListenPortTaken").arg(port);
    QVERIFY2(message.contains(port) && message != qtTrId("cnListenPortTaken"), qPrintable(message));
    QQuickItem *errorLine =
        c.ui->waitFor(message + QStringLiteral(": ") + refusal, QAccessible::Button, 5000);
    QVERIFY2(errorLine, qPrintable(c.ui->names().join(" | ")));
    QVERIFY(!c.ui->find(qtTrId("cnError") + QStringLiteral(": ") + refusal, QAccessible::Button));

    // The bar over another tab says the same.
    c.ui->click(c.ui->find(QStringLiteral("Account")));
    QQuickItem *bar = nullptr;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return (bar =
                                 c.ui->findOfType(message, QStringLiteral("ConnectionStatusBar")));
                 },
                 5000),
             qPrintable(c.ui->names().join(" | ")));
    c.ui->click(bar);
    QVERIFY(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button, 5000));

    // Back to an issued configuration, which takes a port of its own.
    const TunnelOperation back = servers->selectConfig(0);
    QTRY_VERIFY(back.isFinished());
    QVERIFY(servers->isManaged(servers->activeServer()));
}

void TestEndToEnd::unarmedKillSwitchBannerShowsTheCoreError()
{
    Client &c = *m_client;
    const QString refusal = QStringLiteral("firewall helper not installed");
    c.setCoreFaults(QJsonObject{{"kill_switch_error", refusal}});
    QVERIFY(QTest::qWaitFor(
        [&] {
            return c.tunnel()->controller()->state() != TunnelController::TunnelState::Connecting;
        },
        10000));
    auto on = c.tunnel()->settings()->setKillSwitch(true);
    c.ui->click(c.ui->waitFor(qtTrId("cnConnect"), QAccessible::Button));
    QVERIFY(QTest::qWaitFor([&] { return c.tunnel()->statistics()->killSwitchUnarmed(); }, 25000));
    const QString name =
        qtTrId("killSwitchUnarmedTitle") + QStringLiteral(". ") + qtTrId("killSwitchUnarmedBody");
    QQuickItem *banner = c.ui->waitFor(name, QAccessible::AlertMessage, 5000);
    QVERIFY2(banner, qPrintable(c.ui->names().join(" | ")));
    for (const QSize size : {QSize(1100, 760), QSize(420, 820)}) {
        c.window->resize(size);
        QVERIFY(QQuickTest::qWaitForPolish(c.window));
        const QString problem = UiDriver::layoutProblem(
            banner, {qtTrId("killSwitchUnarmedTitle"), qtTrId("killSwitchUnarmedBody"), refusal});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The header's actions stay clear of the banner in both layouts.
        QList<QQuickItem *> items{c.window->contentItem()};
        for (qsizetype i = 0; i < items.size(); ++i)
            items += items.at(i)->childItems();
        QQuickItem *assistant = nullptr;
        for (QQuickItem *item : std::as_const(items))
            if (item->isVisible() && item->objectName() == QStringLiteral("setupAssistantButton"))
                assistant = item;
        QVERIFY(assistant);
        const QRectF action = assistant->mapRectToScene(assistant->boundingRect());
        const QRectF notice = banner->mapRectToScene(banner->boundingRect());
        QVERIFY2(!action.intersects(notice),
                 qPrintable(QStringLiteral("%1x%2: the button at %3,%4 %5x%6 lies on the banner "
                                           "at %7,%8 %9x%10")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(action.x())
                                .arg(action.y())
                                .arg(action.width())
                                .arg(action.height())
                                .arg(notice.x())
                                .arg(notice.y())
                                .arg(notice.width())
                                .arg(notice.height())));
    }
    c.window->resize(QSize(1100, 760));
    c.setCoreFaults({});
    auto off = c.tunnel()->settings()->setKillSwitch(false);
    c.ui->click(c.ui->find(qtTrId("disconnect"), QAccessible::Button));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return c.tunnel()->controller()->state() == TunnelController::TunnelState::Disconnected;
        },
        15000));
}

void TestEndToEnd::signOutReturnsToTheLoginScreen()
{
    Client &c = *m_client;
    c.setCoreFaults({});
    QVERIFY(QTest::qWaitFor(
        [&] {
            return c.tunnel()->controller()->state() != TunnelController::TunnelState::Connecting;
        },
        10000));
    QCOMPARE(c.app->gate()->outcome(), AuthGate::Main);
    Tunnel *tunnel = c.tunnel();
    Account *account = c.app->account();
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(tunnel); }, 15000));

    // The sign-out entry sits on the Account tab until the account screen exists.
    c.ui->click(c.ui->find(QStringLiteral("Account")));
    QQuickItem *entry = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return (entry = c.ui->findOfType(QStringLiteral("Sign out"), QStringLiteral("Tile")));
        },
        5000));
    c.ui->click(entry);
    QQuickItem *confirm = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            return (confirm =
                        c.ui->findOfType(QStringLiteral("Sign out"), QStringLiteral("AppButton")));
        },
        5000));
    c.ui->click(confirm);

    QVERIFY(QTest::qWaitFor([&] { return c.app->gate()->outcome() == AuthGate::SignIn; }, 20000));
    QVERIFY(c.ui->waitFor(QStringLiteral("Email"), QAccessible::EditableText));
    QVERIFY(!account->session()->signedIn());
    QVERIFY(tunnel->servers()->configs().isEmpty());
    // The same holder instances, in C++ and in QML.
    QCOMPARE(c.app->tunnel(), tunnel);
    QCOMPARE(c.app->account(), account);
    const int tunnelType = qmlTypeId("Korvan", 1, 0, "TunnelController");
    QCOMPARE(c.engine.singletonInstance<TunnelController *>(tunnelType), tunnel->controller());
    const int serversType = qmlTypeId("Korvan", 1, 0, "ServerList");
    QCOMPARE(c.engine.singletonInstance<ServerList *>(serversType), tunnel->servers());
    const int sessionType = qmlTypeId("Korvan", 1, 0, "AccountSession");
    QCOMPARE(c.engine.singletonInstance<AccountSession *>(sessionType), account->session());
    const int locationsType = qmlTypeId("Korvan", 1, 0, "Locations");
    QCOMPARE(c.engine.singletonInstance<Locations *>(locationsType), account->locations());

    // And signing in again works on those same holders.
    QVERIFY(c.signInThroughTheScreen());
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(tunnel); }, 15000));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
