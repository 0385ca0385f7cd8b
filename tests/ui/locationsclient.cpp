#include "locationsclient.h"

#include "account/account.h"
#include "account/accountsession.h"
#include "app/authgate.h"
#include "app/startup.h"
#include "locations/locationsbrowser.h"
#include "platform/clientlog.h"
#include "support/awaittask.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"
#include "tunnel/tunnelcontroller.h"

#include <QFile>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace std::chrono_literals;

namespace {

// Items a loader made are not the QObject children of the window's content.
QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}

} // namespace

std::shared_ptr<KorvanFFI> coreLibrary()
{
    static const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    return ffi;
}

LocationsClient::LocationsClient(const QStringList &serverArgs, std::chrono::milliseconds pingLimit)
    : server(serverArgs), m_pingLimit(pingLimit)
{
    env.setVariable("KORVAN_CORE_FAULTS",
                    (env.root() + QStringLiteral("/faults.json")).toLocal8Bit());
    setCoreFaults({});
    // Proxy mode: nothing to change on this machine either way.
    prefs.setBoolean(QStringLiteral("desktop_vpn"), false);
    open();
}

LocationsClient::~LocationsClient()
{
    close();
    setCoreFaults({});
    coreLibrary()->stopTunnel();
    clientLogFlush();
}

void LocationsClient::open()
{
    KorvanApp::Options options;
    options.preferences = &prefs;
    options.secureStorage = &storage;
    options.ffi = coreLibrary();
    options.account.defaultApiBaseUrl = server.base();
    options.bridge.statsInterval = 50ms;
    options.bridge.startLimit = 5s;
    options.tunnel.pingDelay = 10min; // the connect screen's measurements play no part
    options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
    options.binder.refreshInterval = 10min;
    options.signOut.stepLimit = 2s;
    options.pings.limit = m_pingLimit;
    options.nativeSystemEvents = false;
    app = std::make_unique<KorvanApp>(std::move(options));
    engine = std::make_unique<QQmlApplicationEngine>();
    window = Startup::openMainWindow(*engine);
    if (window) {
        app->setWindow(window);
        ui = std::make_unique<UiDriver>(window);
        (void)QTest::qWaitForWindowExposed(window);
    }
}

void LocationsClient::close()
{
    ui.reset();
    // The window goes before the holders it shows.
    engine.reset();
    window = nullptr;
    app.reset();
}

void LocationsClient::restart()
{
    close();
    open();
}

void LocationsClient::setCoreFaults(const QJsonObject &faults) const
{
    QFile file(env.root() + QStringLiteral("/faults.json"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(faults).toJson());
}

bool LocationsClient::signIn(const QString &plan)
{
    const QString email = QStringLiteral("user%1-%2@korvan.test").arg(++m_accounts).arg(plan);
    const QString password = QStringLiteral("locations-pass-1");
    const int created = server.admin("POST", QStringLiteral("/accounts"),
                                     {{QStringLiteral("email"), email},
                                      {QStringLiteral("password"), password},
                                      {QStringLiteral("plan"), plan}});
    if (created != 201) {
        qWarning() << "the account was not created:" << created;
        return false;
    }
    AccountSession *session = app->account()->session();
    if (!QTest::qWaitFor([&] { return session->loaded(); }, 5000))
        return false;
    const auto ok =
        TestSupport::awaitTask(session->login(email, QStringLiteral("en"), password), 15000);
    if (!ok.value_or(false)) {
        qWarning() << "not signed in:" << session->loginError();
        return false;
    }
    return QTest::qWaitFor([&] { return app->gate()->outcome() == AuthGate::Main; }, 10000) &&
           QTest::qWaitFor([&] { return app->account()->profile()->hasMe(); }, 10000);
}

void LocationsClient::selectTab(int index) const
{
    QQuickItem *main = itemNamed(window->contentItem(), QStringLiteral("mainScreen"));
    QMetaObject::invokeMethod(main, "selectTab", Q_ARG(QVariant, index));
}

LocationsBrowser *LocationsClient::openLocations()
{
    QQuickItem *main = itemNamed(window->contentItem(), QStringLiteral("mainScreen"));
    if (!main)
        return nullptr;
    QMetaObject::invokeMethod(main, "goToRoutes");
    LocationsBrowser *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            found = browser();
            return found && found->status() == LocationsBrowser::Ready;
        },
        10000);
    return found && found->status() == LocationsBrowser::Ready ? found : nullptr;
}

LocationsBrowser *LocationsClient::browser() const
{
    auto *view = itemNamed(window->contentItem(), QStringLiteral("locationsView"));
    return view ? view->property("browser").value<LocationsBrowser *>() : nullptr;
}

bool LocationsClient::connect()
{
    TunnelController *controller = app->tunnel()->controller();
    if (!QTest::qWaitFor([&] { return app->tunnel()->servers()->hasValidActiveIndex(); }, 10000))
        return false;
    controller->connect();
    return QTest::qWaitFor(
        [&] { return controller->state() == TunnelController::TunnelState::Connected; }, 10000);
}

QQuickItem *LocationsClient::row(const QString &name) const
{
    auto *list = itemNamed(window->contentItem(), QStringLiteral("locationsList"));
    if (!list)
        return nullptr;
    // Results still waiting for the model's next frame are not on the rows yet.
    if (LocationsBrowser *shown = browser())
        (void)QTest::qWaitFor([shown] { return !shown->model()->resultsPending(); }, 2000);
    // Rows exist only near the view: walk the list until the row is built.
    const qreal end = list->property("contentHeight").toReal();
    for (qreal y = list->property("originY").toReal(); y <= end; y += list->height() / 2) {
        list->setProperty("contentY", y);
        if (!QQuickTest::qWaitForPolish(list))
            return nullptr;
        if (QQuickItem *found = ui->findOfType(name, QStringLiteral("LocationRow"))) {
            // A row cut by the list's edge takes a click at its middle elsewhere: bring it in.
            const QRectF box = found->mapRectToItem(list, found->boundingRect());
            if (box.top() < 0 || box.bottom() > list->height()) {
                list->setProperty("contentY", list->property("contentY").toReal() + box.top() -
                                                  (list->height() - box.height()) / 2);
                (void)QQuickTest::qWaitForPolish(list);
            }
            return found;
        }
    }
    return nullptr;
}

void LocationsClient::scrollToTop() const
{
    if (QQuickItem *list = item(QStringLiteral("locationsList"))) {
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        (void)QQuickTest::qWaitForPolish(list);
    }
}

QQuickItem *LocationsClient::item(const QString &name) const
{
    return itemNamed(window->contentItem(), name);
}

QQuickItem *LocationsClient::buttonIn(QQuickItem *row, const QString &name)
{
    const auto items = row->findChildren<QQuickItem *>();
    for (QQuickItem *item : items)
        if (item->isVisible() && item->property("toolTip").toString() == name)
            return item;
    return nullptr;
}
