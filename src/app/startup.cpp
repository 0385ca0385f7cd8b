#include "startup.h"

#include "app/applog.h"
#include "app/korvanapp.h"
#include "app/singleinstance.h"
#include "l10n/localization.h"
#include "locations/flagimageprovider.h"
#include "platform/clientlog.h"
#include "platform/filelocations.h"
#include "platform/timelimit.h"
#include "platform/useragent.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnelcontroller.h"

#include "buildsettings.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

namespace {

// For the start-up benchmark: report the first frame (epoch milliseconds) and quit.
void reportFirstFrame(QQuickWindow *window)
{
    if (qEnvironmentVariableIsEmpty("KORVAN_EXIT_AFTER_FIRST_FRAME"))
        return;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("[startup] first frame at %lld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

// The build's alternative API base URLs: split on ",", trimmed, blanks dropped.
QStringList serverFrontsList()
{
    QStringList fronts;
    for (const QString &item : QString::fromUtf8(korvan::build::serverFronts).split(u','))
        if (!item.trimmed().isEmpty())
            fronts.append(item.trimmed());
    return fronts;
}

} // namespace

namespace Startup {

QCoro::Task<void> prepareTunnelCore()
{
    co_await prepareTunnelCore(KorvanFFI::shared(), KorvanBridgeSettings().recoverLimit);
}

QCoro::Task<void> prepareTunnelCore(std::shared_ptr<KorvanFFI> ffi,
                                    std::chrono::milliseconds recoverLimit)
{
    // Neither a missing library nor a failed or hung recovery stops start-up: the window opens
    // and each tunnel operation reports the failure on its own.
    ffi->init();
    KorvanBridgeSettings settings;
    settings.recoverLimit = recoverLimit;
    KorvanBridge bridge(std::move(ffi), settings);
    auto recovering = bridge.recoverNetworking();
    const CoreResult<> recovery = co_await std::move(recovering);
    if (recovery.timedOut())
        qCInfo(lcApp).noquote()
            << QStringLiteral("[app] network recovery did not return in %1; starting without it")
                   .arg(TimeLimit::text(recoverLimit));
}

void addModuleImportPath(QQmlEngine &engine)
{
    // Qt 6.4 does not look in the resource folder of qt_add_qml_module by default; without
    // it the module's QML types (the Theme singleton) are not found by "import Korvan".
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The country flags of the locations view ("image://flags/DE"); the engine owns it.
    if (!engine.imageProvider(QStringLiteral("flags")))
        engine.addImageProvider(QStringLiteral("flags"), new FlagImageProvider);
}

QQuickWindow *openMainWindow(QQmlApplicationEngine &engine)
{
    addModuleImportPath(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Korvan/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

int run(int argc, char **argv)
{
    // Step 1: the toolkit first, so preferences and channels work before the first frame.
    // First: Qt's and QML's own warnings from here on reach the log a support ticket attaches.
    installClientLogMessageHandler();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Korvan"));
    QGuiApplication::setApplicationName(QStringLiteral("korvan"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvan"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // Step 2.
    UserAgent::init();
    QGuiApplication::setApplicationVersion(UserAgent::version());

    // Before the core is touched: a second launch only raises the first window, since the
    // network recovery below would undo a running tunnel's changes.
    SingleInstance instance(FileLocations::runtimeDir());
    if (!instance.acquire()) {
        const bool told = instance.notifyPrimary();
        std::printf("[app] Korvan is already running%s\n", told ? "; raised its window" : "");
        return 0;
    }

    // Destroyed last: core calls still running (a ping, a connection test) end before the
    // exit tears down the core library's own state under them; a hung one is not waited for.
    struct CoreCallsDrain {
        ~CoreCallsDrain() { KorvanBridge::workerPool()->waitForDone(3000); }
    } drain;

    // Texts and text direction are in force before the first frame (the system's languages;
    // the user's stored choice comes through useLanguage). Made before the engine, which
    // holds it as a QML singleton, so that it outlives the engine.
    Localization localization(Localization::embeddedCatalogues());
    localization.useLanguage({});

    // The root with every state holder; made before the engine (which hands its holders to
    // QML) so that it outlives it.
    std::unique_ptr<KorvanApp> root;

    QQmlApplicationEngine engine;
    localization.addEngine(&engine);
    QPointer<QQuickWindow> window;

    bool failed = false;
    // Steps 3 to 5 run once the event loop is up, so the awaited core calls can finish.
    auto startup = [&]() -> QCoro::Task<void> {
        co_await prepareTunnelCore();
        KorvanApp::Options options;
        options.serverFronts = serverFrontsList();
        root = std::make_unique<KorvanApp>(std::move(options));
        window = openMainWindow(engine);
        if (!window) {
            failed = true;
            QCoreApplication::exit(1);
            co_return;
        }
        root->setWindow(window);
        instance.setWindow(window);
        reportFirstFrame(window);
        qCInfo(lcApp).noquote()
            << QStringLiteral("[app] window shown, version %1").arg(UserAgent::buildVersion());
    };
    auto task = startup();
    const int code = QGuiApplication::exec();
    return failed ? 1 : code;
}

} // namespace Startup
