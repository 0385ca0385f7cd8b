#include "settingsclient.h"

#include "account/account.h"
#include "account/accountsession.h"
#include "app/startup.h"
#include "platform/clientlog.h"
#include "support/awaittask.h"
#include "tunnel/tunnelcontroller.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlError>
#include <QQuickItem>
#include <QTest>

std::shared_ptr<KorvanFFI> SettingsClient::core()
{
    static const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    return ffi;
}

SettingsClient::SettingsClient()
{
    env.setVariable("KORVAN_CORE_FAULTS", (env.root() + "/faults.json").toLocal8Bit());
    setCoreFaults({});
}

SettingsClient::~SettingsClient()
{
    stop();
    setCoreFaults({});
    core()->stopTunnel();
    clientLogFlush();
}

bool SettingsClient::start()
{
    prefs = std::make_unique<Preferences>(env.preferencesFile());
    KorvanApp::Options options;
    options.preferences = prefs.get();
    options.secureStorage = &storage;
    options.ffi = core();
    options.account.defaultApiBaseUrl = server.base();
    options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
    options.nativeSystemEvents = false;
    options.systemDarkReader = [this]() -> QCoro::Task<std::optional<bool>> {
        co_return systemDark;
    };
    options.darkTitleBar = [this](QWindow *w, bool dark) {
        titleBar.append({w, dark});
    };
    app = std::make_unique<KorvanApp>(std::move(options));
    engine = std::make_unique<QQmlApplicationEngine>();
    // QML's own errors in the test's output, beside the failure they cause.
    QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(),
                     [](const QList<QQmlError> &errors) {
                         for (const QQmlError &e : errors)
                             qWarning().noquote() << e.toString();
                     });
    window = Startup::openMainWindow(*engine);
    if (!window)
        return false;
    app->setWindow(window);
    window->resize(1100, 1000);
    ui = std::make_unique<UiDriver>(window);
    return QTest::qWaitForWindowExposed(window);
}

void SettingsClient::stop()
{
    ui.reset();
    if (engine) {
        const auto roots = engine->rootObjects();
        for (QObject *root : roots)
            delete root;
    }
    window = nullptr;
    engine.reset();
    app.reset();
    prefs.reset();
}

bool SettingsClient::signIn()
{
    if (!QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::SignIn; }, 10000))
        return false;
    auto login = app->account()->session()->login(
        QStringLiteral("demo@korvan.test"), QStringLiteral("en"), QStringLiteral("korvan-demo-1"));
    const auto ok = TestSupport::awaitTask(std::move(login), 20000);
    return ok && *ok;
}

bool SettingsClient::openSettings()
{
    if (!QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::Main; }, 20000)) {
        qWarning() << "the gate shows" << app->gate()->outcome();
        return false;
    }
    QQuickItem *tab = ui->waitFor(qtTrId("tabSettings"));
    if (!tab) {
        qWarning() << "no settings tab among" << ui->names();
        return false;
    }
    ui->click(tab);
    if (!ui->waitFor(qtTrId("vpnMode"), QAccessible::NoRole, 5000)) {
        qWarning() << "no settings among" << ui->names();
        return false;
    }
    return true;
}

QQuickItem *SettingsClient::findAnywhere(const QString &name, QAccessible::Role role,
                                         QQuickItem *under) const
{
    QList<QQuickItem *> pending{under ? under : window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
        if (node && node->text(QAccessible::Name) == name &&
            (role == QAccessible::NoRole || node->role() == role))
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *SettingsClient::byObjectName(const QString &name) const
{
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QObject *SettingsClient::findPopup(const QString &name) const
{
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (QObject *found = item->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return found;
        pending.append(item->childItems());
    }
    return nullptr;
}

bool SettingsClient::press(const QString &name, Qt::Key k, QAccessible::Role role)
{
    QQuickItem *item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = findAnywhere(name, role)) != nullptr; }, 5000))
        item = nullptr;
    if (!item) {
        qWarning() << name << "not shown among" << ui->names();
        return false;
    }
    item->forceActiveFocus(Qt::TabFocusReason);
    key(k);
    return true;
}

void SettingsClient::press(QQuickItem *item, Qt::Key k) const
{
    item->forceActiveFocus(Qt::TabFocusReason);
    key(k);
}

void SettingsClient::key(Qt::Key k) const
{
    QTest::keyClick(window, k);
    // What the key posted (a focus move, a call made later) runs before the next look.
    QCoreApplication::processEvents();
}

QString SettingsClient::focusedName() const
{
    QQuickItem *item = window->activeFocusItem();
    for (; item; item = item->parentItem()) {
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item)) {
            const QString name = iface->text(QAccessible::Name);
            if (!name.isEmpty())
                return name;
        }
    }
    return {};
}

void SettingsClient::setCoreFaults(const QJsonObject &faults) const
{
    QFile file(env.root() + QStringLiteral("/faults.json"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(faults).toJson());
}

void SettingsClient::disconnect()
{
    TunnelController *controller = tunnel()->controller();
    const auto settled = [&] {
        const auto state = controller->state();
        return state != TunnelController::TunnelState::Connecting;
    };
    if (!QTest::qWaitFor(settled, 25000))
        qWarning() << "still connecting";
    if (controller->state() != TunnelController::TunnelState::Disconnected) {
        auto stop = controller->disconnect();
        Q_UNUSED(stop);
    }
    if (!QTest::qWaitFor(
            [&] {
                return controller->state() == TunnelController::TunnelState::Disconnected ||
                       controller->state() == TunnelController::TunnelState::Error;
            },
            15000))
        qWarning() << "not disconnected:" << controller->state();
}
