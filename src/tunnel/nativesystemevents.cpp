#include "nativesystemevents.h"

#include "platform/clientlog.h"
#include "tunnel/systemeventservice.h"

#include <QDBusConnection>
#include <QGuiApplication>

NativeSystemEvents::NativeSystemEvents(SystemEventService *service, QObject *parent)
    : QObject(parent), m_service(service)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        m_sleepSource = bus.connect(QStringLiteral("org.freedesktop.login1"),
                                    QStringLiteral("/org/freedesktop/login1"),
                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                    QStringLiteral("PrepareForSleep"), this,
                                    SLOT(onPrepareForSleep(bool)));
    }
    if (!m_sleepSource)
        clientLog(QStringLiteral("[system_events] no sleep notifications from the system; "
                                 "heartbeat only"));

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        m_service->handleMethodCall(QStringLiteral("didBecomeActive"));
                });
    }
}

void NativeSystemEvents::onPrepareForSleep(bool start)
{
    m_service->handleMethodCall(start ? QStringLiteral("willSleep") : QStringLiteral("wake"));
}
