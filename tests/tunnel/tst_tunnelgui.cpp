// The tunnel holders as QML sees them, and window activation as a system event.
#include "app/startup.h"
#include "tunnel/nativesystemevents.h"
#include "tunnel/splittunnelprovider.h"
#include "tunnelfixture.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KorvanPlugin)

Q_DECLARE_METATYPE(SystemEventService::SystemEvent)

class TestTunnelGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screensUseTheRootsInstances();
    void windowActivationIsForeground();
};

void TestTunnelGui::screensUseTheRootsInstances()
{
    TunnelFixture f;
    QVERIFY(f.loadWith({TunnelFixture::config(QStringLiteral("127.0.0.1:9"))}));
    SplitTunnelProvider split(&f.prefs, {});
    QVERIFY(TestSupport::awaitTask(split.syncExcludedDomains({QStringLiteral("a.example")})));
    f.tunnel->registerSingletons();
    SplitTunnelProvider::setInstance(&split);

    QQmlEngine engine;
    Startup::addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Korvan
        QtObject {
            property bool connected: TunnelController.state === TunnelState.Connected
            property int configs: ServerList.configCount
            property string label: ServerList.configs[0].label
            property string server: ServerList.activeServer
            property int domains: SplitTunnelProvider.excludedDomains.length
            property bool hasStats: TunnelStatistics.hasStats
            property bool uptimeKnown: !isNaN(TunnelStatistics.connectedAt.getTime())
            property string failure: "unset"
            function go() {
                TunnelSettings.killSwitch = true
                TunnelController.connectAsync().then(function (result) {
                    failure = result.ok ? "" : result.error
                })
            }
        }
    )",
                      QUrl(QStringLiteral("qrc:/test/TunnelUse.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("configs").toInt(), 1);
    QCOMPARE(object->property("label").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(object->property("domains").toInt(), 1);
    QCOMPARE(object->property("server").toString(), QStringLiteral("127.0.0.1:9"));
    QVERIFY(QMetaObject::invokeMethod(object.get(), "go"));
    QTRY_COMPARE(object->property("failure").toString(), QString());
    QVERIFY(object->property("connected").toBool());
    // The statistics holder reaches the screens too.
    QVERIFY(object->property("uptimeKnown").toBool());
    QTRY_VERIFY(object->property("hasStats").toBool());
    QCOMPARE(f.prefs.boolean(QStringLiteral("kill_switch")), true);
    // Still the root's object after QML let go of it.
    object.reset();
    QCOMPARE(f.tunnel->controller()->state(), TunnelController::TunnelState::Connected);
}

void TestTunnelGui::windowActivationIsForeground()
{
    TestEnvironment env;
    ManualClock clock;
    SystemEventService service(&clock, {1h, 30s});
    NativeSystemEvents native(&service);
    QSignalSpy spy(&service, &SystemEventService::systemEvent);
    QWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.first().at(0).value<SystemEventService::SystemEvent>(),
             SystemEventService::SystemEvent::Foreground);
    QVERIFY(TunnelFixture::log().contains("[system_events] native event: didBecomeActive"));
}

QTEST_MAIN(TestTunnelGui)
#include "tst_tunnelgui.moc"
