#include "locationswitcher.h"

#include "account/accountconfig.h"
#include "account/locations.h"
#include "locations/locationslog.h"
#include "platform/detach.h"
#include "tunnel/tunnelcontroller.h"

#include <QCoroSignal>

LocationSwitcher::LocationSwitcher(Locations *locations, AccountConfig *config,
                                   TunnelController *tunnel, Installer install, QObject *parent)
    : QObject(parent), m_locations(locations), m_config(config), m_tunnel(tunnel),
      m_install(std::move(install))
{}

void LocationSwitcher::apply(const QVariantMap &selection, const QString &label)
{
    apply(LocationSelection::fromVariantMap(selection), label);
}

void LocationSwitcher::apply(const LocationSelection &chosen, const QString &label)
{
    LocationSelection selection = chosen;
    selection.entryCountry.reset();
    selection.entryCity.reset();
    selection.entryServer.reset();
    using State = TunnelController::TunnelState;
    const State state = m_tunnel ? m_tunnel->state() : State::Disconnected;
    // A choice made while a location change reconnects counts as made while connected: the
    // disconnect it sees is the switch's own.
    const bool up = state == State::Connected || state == State::Connecting || m_reconnecting;
    m_pending = Change{selection, label, up};
    if (!m_running)
        detach(drive(), QStringLiteral("[locations] location change"));
}

void LocationSwitcher::setRunning(bool on)
{
    if (m_running == on)
        return;
    m_running = on;
    Q_EMIT busyChanged();
    if (!on)
        Q_EMIT finished();
}

QCoro::Task<void> LocationSwitcher::settled()
{
    if (!m_running)
        co_return;
    co_await qCoro(this, &LocationSwitcher::finished);
}

QCoro::Task<void> LocationSwitcher::drive()
{
    setRunning(true);
    QPointer<LocationSwitcher> self(this);
    // Every way out, a failed reconnect included, leaves the switcher free for the next choice.
    struct Done {
        QPointer<LocationSwitcher> self;
        ~Done()
        {
            if (!self)
                return;
            self->m_reconnecting = false;
            self->setRunning(false);
        }
    } done{self};
    while (self && m_pending) {
        const Change change = *m_pending;
        m_pending.reset();
        if (!m_locations)
            break;
        m_locations->setSelection(change.selection);
        if (!change.whileConnected) {
            Q_EMIT appliesOnConnect(change.label);
            continue;
        }
        m_reconnecting = true;
        auto moving = reconnect();
        const bool moved = co_await std::move(moving);
        if (!self)
            co_return;
        m_reconnecting = false;
        // A newer choice goes on from here; only the last one is told.
        if (!moved && !m_pending)
            Q_EMIT appliesOnConnect(change.label);
    }
}

QCoro::Task<bool> LocationSwitcher::reconnect()
{
    QPointer<LocationSwitcher> self(this);
    if (!m_config)
        co_return false;
    auto refreshing = m_config->refreshReporting();
    const bool fetched = co_await std::move(refreshing);
    if (!self || m_pending)
        co_return false;
    if (!fetched || !m_config->document()) {
        qCInfo(lcLocations).noquote()
            << QStringLiteral("[locations] no configuration for the new location; the "
                              "session stays");
        co_return false;
    }
    if (!m_install)
        co_return false;
    auto installing = m_install(*m_config->document());
    const bool installed = co_await std::move(installing);
    if (!self || m_pending)
        co_return false;
    if (!installed) {
        qCInfo(lcLocations).noquote()
            << QStringLiteral("[locations] the new location's configuration was not "
                              "installed; the session stays");
        co_return false;
    }
    if (!m_tunnel)
        co_return false;
    const TunnelOperation stopping = m_tunnel->disconnect();
    co_await stopping;
    if (!self || !m_tunnel)
        co_return false;
    // A newer choice made during the stop still connects, on its own configuration.
    if (m_pending)
        co_return false;
    const TunnelOperation starting = m_tunnel->connect();
    co_await starting;
    co_return true;
}
