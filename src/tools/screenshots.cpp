// Renders the real screens, bound to the real holders, in every state worth reviewing: the
// dev server with demo data behind the real HTTP stack, the stand-in core (driven into each
// tunnel state by its fault control) behind the real loader. Usage:
//   korvan-screenshots OUTDIR --devserver PATH --core PATH
#include "account/account.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "app/startup.h"
#include "app/themeprovider.h"
#include "l10n/localization.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "platform/useragent.h"
#include "screenshotdriver.h"
#include "screenshotlocations.h"
#include "screenshotsettings.h"
#include "screenshotshooter.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

int main(int argc, char **argv)
{
    // Removed with its contents when main returns; every directory the client is pointed at below
    // lives inside it.
    QTemporaryDir home;
    // Everything the client stores goes into a throw-away home.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "LOCALAPPDATA", "XDG_RUNTIME_DIR"}) {
        // Creates one subdirectory per variable, named after it, such as <tmp>/HOME.
        const QByteArray dir = (home.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8();
        QDir().mkpath(QString::fromUtf8(dir));
        // Each directory gets owner-only read, write and execute permissions.
        QFile::setPermissions(QString::fromUtf8(dir),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The variable is set before QGuiApplication is constructed.
        qputenv(name, dir);
    }
    const QString faultsFile = home.filePath(QStringLiteral("core-faults.json"));
    // Exported before the core library is loaded. An empty object is then written, so the file
    // exists with no fault set.
    qputenv("KORVAN_CORE_FAULTS", faultsFile.toUtf8());
    writeFaults(faultsFile, {});

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("korvan-screenshots"));
    // The about section and the licences page show the version, as the client's start sets it.
    UserAgent::init();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("outdir"), QStringLiteral("where the PNGs go"));
    parser.addOption(
        {QStringLiteral("devserver"), QStringLiteral("dev server binary"), QStringLiteral("path")});
    parser.addOption(
        {QStringLiteral("core"), QStringLiteral("stand-in core library"), QStringLiteral("path")});
    parser.addOption({QStringLiteral("languages"),
                      QStringLiteral("comma-separated subset of the languages (all by default)"),
                      QStringLiteral("list")});
    parser.addOption({QStringLiteral("only"),
                      QStringLiteral("comma-separated subset of the groups login, connect, "
                                     "locations, settings, wizard (all by default)"),
                      QStringLiteral("list")});
    parser.addHelpOption();
    parser.process(app);
    // Shows the help and exits with code 2 unless exactly one output directory and both binary
    // paths are given.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(QStringLiteral("devserver")) ||
        !parser.isSet(QStringLiteral("core")))
        parser.showHelp(2);
    const QString outDir = parser.positionalArguments().first();
    const QStringList only =
        parser.value(QStringLiteral("only")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An empty --only selects every group; otherwise names must match exactly.
    const auto wants = [&only](const char *group) {
        return only.isEmpty() || only.contains(QLatin1String(group));
    };
    QDir().mkpath(outDir);

    // The dev server with demo data on a free loopback port; its admin interface holds nodes
    // silent and fails the locations list for the locations pictures.
    static constexpr char adminToken[] = "screenshots-admin";
    QProcess devserver;
    devserver.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 leaves the choice of port to the dev server, and the chosen address is read back from
    // its merged output.
    devserver.start(parser.value(QStringLiteral("devserver")),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed-demo"),
                     QStringLiteral("--db"), home.filePath(QStringLiteral("devserver.sqlite")),
                     QStringLiteral("--admin-token"), QString::fromLatin1(adminToken)});
    QString apiBase;
    QByteArray serverOutput;
    // Output is accumulated across polls, so a line that arrives in pieces still matches.
    const bool up = waitFor(
        [&] {
            serverOutput += devserver.readAll();
            const auto m =
                QRegularExpression(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api)"))
                    .match(QString::fromUtf8(serverOutput));
            if (m.hasMatch())
                apiBase = m.captured(1);
            // The wait also ends when the process has exited, so a server that dies fails at once
            // instead of after 15 s.
            return !apiBase.isEmpty() || devserver.state() == QProcess::NotRunning;
        },
        15000);
    // The failure message carries everything the server printed.
    if (!up || apiBase.isEmpty())
        fail(QStringLiteral("the dev server did not start:\n%1")
                 .arg(QString::fromUtf8(serverOutput)));

    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage(QStringLiteral("en"));
    Preferences preferences(home.filePath(QStringLiteral("preferences.json")));
    MemorySecureStorage secure;
    // Loads the library named by --core and shares it with the app root through the options.
    auto ffi = std::make_shared<KorvanFFI>(parser.value(QStringLiteral("core")));
    ffi->init();

    KorvanApp::Options options;
    options.preferences = &preferences;
    options.secureStorage = &secure;
    options.ffi = ffi;
    // Points the account at the dev server's API address read above.
    options.account.defaultApiBaseUrl = apiBase;
    // A port of its own, so that it runs beside a test suite or a client on this machine.
    options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
    // The core holds a start or a stop while every picture of that state is taken, which on a
    // busy machine takes longer than the limits a user gets.
    options.bridge.startLimit = std::chrono::minutes(2);
    // Gives the stop the same two-minute limit, for the held stop below.
    options.bridge.stopLimit = std::chrono::minutes(2);
    auto root = std::make_unique<KorvanApp>(std::move(options));

    QQmlApplicationEngine engine;
    localization.addEngine(&engine);
    QQuickWindow *window = Startup::openMainWindow(engine);
    if (!window)
        fail(QStringLiteral("the window did not load"));
    // The app root is bound to the window the engine opened.
    root->setWindow(window);
    QStringList languages = Localization::supportedLanguages();
    if (parser.isSet(QStringLiteral("languages")))
        languages = parser.value(QStringLiteral("languages")).split(QLatin1Char(','));
    // The Theme singleton is a QML file: reach it the way the window's own code does.
    QQmlExpression themeLookup(QQmlEngine::contextForObject(window), window,
                               QStringLiteral("Theme"));
    QObject *tokens = themeLookup.evaluate().value<QObject *>();
    if (!tokens)
        fail(QStringLiteral("the Theme singleton was not found"));
    // Shooter receives the localization, theme and Theme tokens, and shootAll takes each picture
    // in every language of the list.
    Shooter shooter(outDir, window, &localization, root->theme(), tokens, languages);
    // Window sizes used for every wide and narrow pair of pictures.
    const QSize wide(1100, 760), narrow(420, 820);

    AuthGate *gate = root->gate();
    AccountSession *account = root->account()->session();
    Locations *locations = root->account()->locations();
    Tunnel *tunnelRoot = root->tunnel();
    TunnelController *tunnel = tunnelRoot->controller();
    ServerList *servers = tunnelRoot->servers();
    // The gate must reach the sign-in outcome first, because every picture group that follows
    // starts from the login screen.
    if (!waitFor([&] { return gate->outcome() == AuthGate::SignIn; }, 15000))
        fail(QStringLiteral("the login screen did not appear"));

    // The login screen, then a failed sign-in with its error banner.
    if (wants("login")) {
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("login"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("login"));
        // The fields are filled only for the picture; the attempt itself goes straight through the
        // account session.
        fillField(window, "signInEmail", QStringLiteral("demo@korvan.test"));
        fillField(window, "signInPassword", QStringLiteral("wrong-password"));
        auto attempt = account->login(QStringLiteral("demo@korvan.test"), QStringLiteral("en"),
                                      QStringLiteral("wrong-password"));
        // A non-empty login error marks the failed attempt.
        if (!waitFor([&] { return !account->loginError().isEmpty(); }, 20000))
            fail(QStringLiteral("the failed sign-in left no error"));
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("login-error"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("login-error"));
        shooter.resize(wide);
    }

    // Runs even when the login group is skipped, because every later group needs a signed-in
    // account with an active server.
    auto signIn = account->login(QStringLiteral("demo@korvan.test"), QStringLiteral("en"),
                                 QStringLiteral("korvan-demo-1"));
    if (!waitFor(
            [&] { return gate->outcome() == AuthGate::Main && servers->hasValidActiveIndex(); },
            30000))
        fail(QStringLiteral("signing in did not reach the main screen with a server"));
    // Locations (country, city, log policy) and the first latency measurements.
    waitFor([&] { return locations->hasCountries() && !servers->latencies().isEmpty(); }, 10000);

    if (wants("connect")) {
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("connect-disconnected"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-disconnected"));

        // Connecting: the core holds the start long enough for every picture.
        writeFaults(faultsFile, {{QStringLiteral("start_delay_ms"), 100000}});
        auto connecting = tunnel->connect();
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Connecting; },
                     5000))
            fail(QStringLiteral("the tunnel did not start connecting"));
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("connect-connecting"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-connecting"));
        selectTab(window, 3);
        shooter.shootAll(QStringLiteral("statusbar-connecting"));
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("statusbar-connecting"));
        // Confirms the state held until the last picture; a start that had already ended would
        // have shown another state.
        if (tunnel->state() != TunnelController::TunnelState::Connecting)
            fail(QStringLiteral("the start ended before every connecting picture was taken"));
        selectTab(window, 0);
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Connected; },
                     90000))
            fail(QStringLiteral("the tunnel did not connect"));
        // Clears the start delay.
        writeFaults(faultsFile, {});

        // Connected, with a few seconds of uptime and traffic.
        std::optional<QString> listen;
        // A coroutine lambda that is called at once. It stores the core's answer into `listen`,
        // and the wait below polls for it. A missing value becomes an empty string, which still
        // ends the wait.
        auto reading = [](KorvanBridge *bridge, std::optional<QString> *out) -> QCoro::Task<void> {
            auto asking = bridge->getListenAddr();
            const CoreResult<QString> answer = co_await std::move(asking);
            *out = answer.value.value_or(QString());
        }(root->bridge(), &listen);
        if (!waitFor([&] { return listen.has_value(); }, 20000))
            fail(QStringLiteral("the core did not tell its listen address"));
        // Sends traffic through the tunnel to the dev server's port, then waits 2.5 s so uptime
        // and counters move.
        pushTraffic(*listen, QUrl(apiBase).port());
        spin(2500);
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("connect-connected"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-connected"));

        // Disconnecting: the core holds the stop.
        writeFaults(faultsFile, {{QStringLiteral("stop_delay_ms"), 90000}});
        shooter.resize(wide);
        auto disconnecting = tunnel->disconnect();
        if (!waitFor(
                [&] { return tunnel->state() == TunnelController::TunnelState::Disconnecting; },
                5000))
            fail(QStringLiteral("the tunnel did not start disconnecting"));
        shooter.shootAll(QStringLiteral("connect-disconnecting"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-disconnecting"));
        // Confirms the stop was still held after the last disconnecting picture.
        if (tunnel->state() != TunnelController::TunnelState::Disconnecting)
            fail(QStringLiteral("the stop ended before every disconnecting picture was taken"));
        shooter.resize(wide);
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Disconnected; },
                     120000))
            fail(QStringLiteral("the tunnel did not disconnect"));

        // A failing start: the error line here, the status bar over another tab.
        writeFaults(faultsFile,
                    {{QStringLiteral("start_error"),
                      QStringLiteral("TLS handshake failed: connection reset by peer")}});
        auto failing = tunnel->connect();
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Error; },
                     20000))
            fail(QStringLiteral("the failing start did not show an error"));
        shooter.shootAll(QStringLiteral("connect-error"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-error"));
        shooter.resize(wide);
        selectTab(window, 3);
        shooter.shootAll(QStringLiteral("statusbar-error"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("statusbar-error"));
        selectTab(window, 0);
        shooter.resize(wide);
        writeFaults(faultsFile, {});

        // Traffic held back: a system-wide session armed its kill switch, then went down.
        const auto statsFault = [](bool connected) {
            const QJsonObject stats{
                {QStringLiteral("connected"), connected},
                {QStringLiteral("conn_state"),
                 connected ? QStringLiteral("connected") : QStringLiteral("disconnected")},
                {QStringLiteral("kill_switch"), true},
                {QStringLiteral("kill_switch_armed"), true}};
            return QJsonObject{
                {QStringLiteral("stats_override"),
                 QString::fromUtf8(QJsonDocument(stats).toJson(QJsonDocument::Compact))}};
        };
        // Turns on the kill switch and system-wide mode before connecting. Connected stats with
        // the switch armed, followed by disconnected stats, lead to Error while traffic is
        // blocked.
        auto guarding = tunnelRoot->settings()->setKillSwitch(true);
        tunnelRoot->settings()->setDesktopVpnEnabled(true);
        writeFaults(faultsFile, statsFault(true));
        auto systemWide = tunnel->connect();
        if (!waitFor(
                [&] {
                    return tunnel->state() == TunnelController::TunnelState::Connected &&
                           tunnelRoot->statistics()->trafficBlocked();
                },
                20000))
            fail(QStringLiteral("the system-wide session did not report its kill switch armed"));
        // Switching the override to disconnected takes the session down.
        writeFaults(faultsFile, statsFault(false));
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Error; },
                     20000))
            fail(QStringLiteral("the system-wide session did not go down"));
        spin(500);
        shooter.shootAll(QStringLiteral("connect-killswitch-active"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-killswitch-active"));
        shooter.resize(wide);
        writeFaults(faultsFile, {});
        auto ending = tunnel->disconnect();
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Disconnected; },
                     20000))
            fail(QStringLiteral("the system-wide session did not end"));
        // System-wide mode goes off again, while the kill switch stays on for the next case.
        tunnelRoot->settings()->setDesktopVpnEnabled(false);

        // The core refuses to arm the kill switch: the unarmed banner while connected.
        writeFaults(faultsFile, {{QStringLiteral("kill_switch_error"),
                                  QStringLiteral("firewall helper not installed")}});
        // With kill_switch_error set, turning the kill switch on and connecting must report it as
        // unarmed.
        auto armed = tunnelRoot->settings()->setKillSwitch(true);
        auto reconnect = tunnel->connect();
        if (!waitFor([&] { return tunnelRoot->statistics()->killSwitchUnarmed(); }, 20000))
            fail(QStringLiteral("the unarmed kill switch was not reported"));
        spin(500);
        shooter.shootAll(QStringLiteral("connect-killswitch-unarmed"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("connect-killswitch-unarmed"));
    }

    // The account tab of the signed-in demo account.
    if (wants("connect")) {
        // Tab 2 is the account tab.
        selectTab(window, 2);
        shooter.resize(wide);
        shooter.shootAll(QStringLiteral("account"));
        shooter.resize(narrow);
        shooter.shootAll(QStringLiteral("account"));
        shooter.resize(wide);
        selectTab(window, 0);
    }

    // Each group runs only when selected. The locations group ends with the connect tab shown.
    if (wants("locations"))
        shootLocations(shooter, window, root.get(), apiBase, QString::fromLatin1(adminToken),
                       faultsFile, wide, narrow);
    if (wants("settings"))
        shootSettings(shooter, window, wide, narrow);
    if (wants("wizard"))
        shootSetupWizard(shooter, window, root->setupWizard(), wide, narrow);

    // Last, as the account has no server after it.
    if (wants("connect")) {
        // Faults are cleared and the tunnel is stopped before any server is disabled.
        writeFaults(faultsFile, {});
        auto stopping = tunnel->disconnect();
        if (!waitFor([&] { return tunnel->state() == TunnelController::TunnelState::Disconnected; },
                     20000))
            fail(QStringLiteral("the tunnel did not stop before the pictures without a location"));
        // Turns off the kill switch, which the connect group left on.
        auto unguarded = tunnelRoot->settings()->setKillSwitch(false);
        shootWithoutLocation(shooter, window, root.get(), apiBase, QString::fromLatin1(adminToken),
                             wide, narrow);
    }

    // Reports how many pictures the shooter took.
    std::printf("screenshots: %d pictures in %s\n", shooter.count(), qPrintable(outDir));
    // Asks the dev server to end, kills it if it has not ended after 5 s, then waits up to 2 s
    // more.
    devserver.terminate();
    if (!devserver.waitForFinished(5000))
        devserver.kill();
    devserver.waitForFinished(2000);
    return 0;
}
