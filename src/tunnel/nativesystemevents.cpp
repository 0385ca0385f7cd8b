#include "nativesystemevents.h"

#include "tunnel/systemeventservice.h"
#include "tunnel/tunnellog.h"

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QWindow>

#ifdef Q_OS_WIN
#include "platform/win/powerevents.h"

#include <windows.h>

namespace {

// Sees each message of the application's windows before Qt handles it, and consumes none.
class WindowsMessageFilter final : public QAbstractNativeEventFilter {
public:
    explicit WindowsMessageFilter(SystemEventService *service) : m_service(service) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG" || !message)
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (const auto method = m_decoder.decode(msg->message, msg->wParam, msg->lParam))
            m_service->handleMethodCall(QString::fromStdString(*method));
        return false;
    }

private:
    SystemEventService *m_service;
    korvan::win::PowerEventDecoder m_decoder;
};

} // namespace
#endif

NativeSystemEvents::NativeSystemEvents(SystemEventService *service, QObject *parent)
    : QObject(parent), m_service(service)
{
#ifdef Q_OS_WIN
    // Windows broadcasts sleep, resume and activation to every top-level window.
    if (auto *app = QCoreApplication::instance()) {
        m_windowsMessages = std::make_unique<WindowsMessageFilter>(service);
        app->installNativeEventFilter(m_windowsMessages.get());
        m_sleepSource = true;
    } else {
        qCInfo(lcTunnel).noquote()
            << QStringLiteral("[system_events] no application yet; heartbeat only");
    }
#else
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        m_sleepSource = bus.connect(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
            this, SLOT(onPrepareForSleep(bool)));
    }
    if (!m_sleepSource)
        qCInfo(lcTunnel).noquote()
            << QStringLiteral("[system_events] no sleep notifications from the system; "
                              "heartbeat only");
    else
        takeSleepDelay();
    if (bus.isConnected())
        followSession();

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        m_service->handleMethodCall(QStringLiteral("didBecomeActive"));
                });
    }
#endif
}

NativeSystemEvents::~NativeSystemEvents()
{
    if (m_windowsMessages && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_windowsMessages.get());
}

void NativeSystemEvents::watchWindow(QWindow *window)
{
#ifdef Q_OS_WIN
    if (window &&
        !korvan::win::registerSessionNotifications(reinterpret_cast<void *>(window->winId())))
        qCInfo(lcTunnel).noquote()
            << QStringLiteral("[system_events] no session lock notifications for the window");
#else
    Q_UNUSED(window);
#endif
}

void NativeSystemEvents::onSessionLock()
{
    m_service->handleMethodCall(QStringLiteral("sessionLock"));
}

void NativeSystemEvents::onSessionUnlock()
{
    m_service->handleMethodCall(QStringLiteral("sessionUnlock"));
}

// logind's Lock and Unlock of this process's session: asked by the desktop's screen locker
// and by "loginctl lock-session".
void NativeSystemEvents::followSession()
{
#ifndef Q_OS_WIN
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"));
    call << quint32(QCoreApplication::applicationPid());
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            qCInfo(lcTunnel).noquote()
                << QStringLiteral("[system_events] no session lock notifications: %1")
                       .arg(reply.error().message());
            return;
        }
        const QString path = reply.value().path();
        QDBusConnection bus = QDBusConnection::systemBus();
        const QString service = QStringLiteral("org.freedesktop.login1");
        const QString session = QStringLiteral("org.freedesktop.login1.Session");
        bus.connect(service, path, session, QStringLiteral("Lock"), this, SLOT(onSessionLock()));
        bus.connect(service, path, session, QStringLiteral("Unlock"), this,
                    SLOT(onSessionUnlock()));
    });
#endif
}

void NativeSystemEvents::onPrepareForSleep(bool start)
{
    m_service->handleMethodCall(start ? QStringLiteral("willSleep") : QStringLiteral("wake"));
#ifndef Q_OS_WIN
    if (start) {
        // Handled: let the system sleep now.
        m_sleepDelay = QDBusUnixFileDescriptor();
        Q_EMIT sleepDelayChanged();
    } else {
        takeSleepDelay();
    }
#endif
}

void NativeSystemEvents::takeSleepDelay()
{
#ifndef Q_OS_WIN
    if (m_sleepDelay.isValid() || m_takingDelay)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Korvan")
         << QStringLiteral("Stop the tunnel's network checks before sleep")
         << QStringLiteral("delay");
    m_takingDelay = true;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_takingDelay = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isError()) {
            // Sleep notifications still arrive; only the head start is missing.
            qCInfo(lcTunnel).noquote() << QStringLiteral("[system_events] no sleep delay lock: %1")
                                              .arg(reply.error().message());
            return;
        }
        m_sleepDelay = reply.value();
        Q_EMIT sleepDelayChanged();
    });
#endif
}
