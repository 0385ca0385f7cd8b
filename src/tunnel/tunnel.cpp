#include "tunnel.h"

#include <QGuiApplication>

Tunnel::Tunnel(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer,
               TunnelOptions options, Clock *clock, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
    m_statistics = new TunnelStatistics(this);
    // The settings ask only once a setter runs, when the controller exists.
    m_settings = new TunnelSettings(
        bridge, preferences,
        [this] {
            return m_controller &&
                   m_controller->state() == TunnelController::TunnelState::Connected;
        },
        this);
    m_servers = new ServerList(bridge, preferences, sealer, {options.pingDelay}, this);
    m_controller = new TunnelController(bridge, m_settings, m_servers, m_statistics,
                                        std::move(options), clock, this);
    // A refused start at log-on shows as the tunnel's last error.
    QObject::connect(m_settings, &TunnelSettings::autostartRefused, m_controller,
                     &TunnelController::showError);
}

Tunnel::~Tunnel()
{
    dispose();
}

void Tunnel::registerSingletons()
{
    TunnelController::setInstance(m_controller);
    TunnelSettings::setInstance(m_settings);
    ServerList::setInstance(m_servers);
    TunnelStatistics::setInstance(m_statistics);
}

TunnelOperation Tunnel::loadConfig()
{
    return TunnelOperation(loadBody());
}

QCoro::Task<void> Tunnel::loadBody()
{
    QPointer<Tunnel> self(this);
    m_settings->loadValues();
    ServerList *servers = m_servers;
    co_await servers->load();
    if (!self)
        co_return;
    m_settings->loadAutoConnect();
    // An older version kept the DNS upstream in its configurations.
    if (!m_settings->dnsStored()) {
        const QString dns = m_servers->loadedDnsUpstream();
        if (!dns.isEmpty() && dns != TunnelSettings::defaultDnsUpstream())
            m_settings->takeOverDnsUpstream(dns);
    }

    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (m_resumeConnection)
            QObject::disconnect(m_resumeConnection);
        TunnelController *controller = m_controller;
        m_resumeConnection = QObject::connect(app, &QGuiApplication::applicationStateChanged,
                                              controller, [controller](Qt::ApplicationState state) {
                                                  if (state == Qt::ApplicationActive)
                                                      controller->handleApplicationResumed();
                                              });
    }
    // The desktop has no platform VPN status source: nothing to subscribe to.

    const TunnelOperation adoption = m_controller->adoptRunningTunnel();
    co_await adoption;
    if (!self)
        co_return;

    m_controller->armAutoConnect(m_settings->autoConnect());
    m_servers->finishLoading();
}

void Tunnel::dispose()
{
    m_controller->dispose();
    m_servers->dispose();
    if (m_resumeConnection)
        QObject::disconnect(m_resumeConnection);
    m_resumeConnection = {};
}
