#include "tunnelsettings.h"

#include "platform/detach.h"
#include "platform/preferences.h"
#include "platform/timelimit.h"
#include "tunnel/dnsupstream.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/tunnellog.h"

#include <QJSEngine>
#include <QPointer>

namespace {

namespace Key {
const QString desktopVpn = QStringLiteral("desktop_vpn");
const QString killSwitch = QStringLiteral("kill_switch");
const QString tlsFingerprintOverride = QStringLiteral("tls_fingerprint_override");
const QString disableIpv6 = QStringLiteral("disable_ipv6");
const QString systemKillSwitch = QStringLiteral("system_kill_switch");
const QString dnsUpstream = QStringLiteral("dns_upstream");
const QString autostart = QStringLiteral("autostart");
const QString autoConnect = QStringLiteral("auto_connect");
} // namespace Key

} // namespace

TunnelSettings::TunnelSettings(KorvanBridge *bridge, Preferences *preferences,
                               std::function<bool()> sessionConnected, QObject *parent)
    : QObject(parent), m_bridge(bridge), m_preferences(preferences),
      m_sessionConnected(std::move(sessionConnected))
{}

std::optional<QString> TunnelSettings::refusalOf(const CoreResult<> &result)
{
    if (result.ok())
        return std::nullopt;
    if (result.outcome == CoreOutcome::Refused)
        return result.error;
    // Not answered (in time, or at all) fails the change; the core may still apply it.
    tunnelLog(result.error);
    throw std::runtime_error(result.error.toStdString());
}

QString TunnelSettings::defaultDnsUpstream()
{
    return QStringLiteral("1.1.1.1:53");
}

void TunnelSettings::loadValues()
{
    const Preferences *p = m_preferences;
    m_desktopVpnEnabled = p->boolean(Key::desktopVpn).value_or(true);
    m_killSwitch = p->boolean(Key::killSwitch).value_or(false);
    m_tlsFingerprintOverride = p->text(Key::tlsFingerprintOverride).value_or(QString());
    m_disableIPv6 = p->boolean(Key::disableIpv6).value_or(true);
    m_systemKillSwitch = p->boolean(Key::systemKillSwitch).value_or(false);
    const std::optional<QString> storedDns = p->text(Key::dnsUpstream);
    m_dnsStored = storedDns.has_value();
    m_dnsUpstream = storedDns.value_or(defaultDnsUpstream());
    m_autostart = p->boolean(Key::autostart).value_or(false);
    Q_EMIT desktopVpnEnabledChanged();
    Q_EMIT killSwitchChanged();
    Q_EMIT tlsFingerprintOverrideChanged();
    Q_EMIT disableIPv6Changed();
    Q_EMIT systemKillSwitchChanged();
    Q_EMIT dnsUpstreamChanged();
    Q_EMIT autostartChanged();

    // The registration itself is the truth; asked on the core's pool without holding up the
    // rest of loading.
    detach(checkAutostart(m_autostartChanges), QStringLiteral("[tunnel_provider] autostart check"));
}

QCoro::Task<void> TunnelSettings::checkAutostart(quint64 changes)
{
    QPointer<TunnelSettings> self(this);
    auto asking = m_bridge->isAutostartInstalled();
    const CoreResult<bool> installed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!installed.ok()) {
        tunnelLog(QStringLiteral("autostart state unknown: %1").arg(installed.error));
        co_return;
    }
    // A change the user made meanwhile is newer than this answer.
    if (changes != m_autostartChanges)
        co_return;
    if (*installed.value != m_autostart)
        setAutostartValue(*installed.value);
}

void TunnelSettings::loadAutoConnect()
{
    m_autoConnect = m_preferences->boolean(Key::autoConnect).value_or(false);
    Q_EMIT autoConnectChanged();
}

void TunnelSettings::takeOverDnsUpstream(const QString &dns)
{
    m_dnsUpstream = dns;
    m_preferences->setText(Key::dnsUpstream, dns);
    m_preferences->sync();
    Q_EMIT dnsUpstreamChanged();
}

TunnelOperation TunnelSettings::setKillSwitch(bool on)
{
    auto body = [](QPointer<TunnelSettings> self, bool on) -> QCoro::Task<void> {
        self->m_killSwitch = on;
        Q_EMIT self->killSwitchChanged();
        self->m_preferences->setBoolean(Key::killSwitch, on);
        self->m_preferences->sync();
        if (self->m_sessionConnected && self->m_sessionConnected()) {
            // A refusal is the core's business; a core that does not answer fails the change.
            auto arming = self->m_bridge->setKillSwitch(on);
            const CoreResult<> result = co_await std::move(arming);
            (void)refusalOf(result);
        }
    };
    return TunnelOperation(body(QPointer<TunnelSettings>(this), on));
}

TunnelOperation TunnelSettings::setDnsUpstream(const QString &text)
{
    const DnsUpstream::Entry entry = DnsUpstream::parseEntry(text);
    if (entry.kind == DnsUpstream::Entry::Kind::Blank)
        return TunnelOperation();
    if (entry.kind == DnsUpstream::Entry::Kind::Invalid) {
        auto refuse = []() -> QCoro::Task<void> {
            throw std::runtime_error(invalidDnsUpstream);
            co_return;
        };
        return TunnelOperation(refuse());
    }
    auto body = [](QPointer<TunnelSettings> self, QString upstream) -> QCoro::Task<void> {
        const QString previous = self->m_dnsUpstream;
        const std::optional<QString> previousStored = self->m_preferences->text(Key::dnsUpstream);
        self->m_dnsUpstream = upstream;
        Q_EMIT self->dnsUpstreamChanged();
        self->m_preferences->setText(Key::dnsUpstream, upstream);
        self->m_preferences->sync();
        // A session that is still connecting keeps the value it started with.
        if (!self->m_sessionConnected || !self->m_sessionConnected())
            co_return;
        auto changing = self->m_bridge->setDnsUpstream(upstream);
        const CoreResult<> result = co_await std::move(changing);
        const std::optional<QString> refusal = refusalOf(result);
        if (!refusal)
            co_return;
        tunnelLog(QStringLiteral("DNS upstream %1 refused: %2").arg(upstream, *refusal));
        // The session resolves through the earlier upstream, so that one is still in force;
        // a newer change made meanwhile is left alone.
        if (self && self->m_dnsUpstream == upstream) {
            self->m_dnsUpstream = previous;
            Q_EMIT self->dnsUpstreamChanged();
            if (previousStored)
                self->m_preferences->setText(Key::dnsUpstream, *previousStored);
            else
                self->m_preferences->remove(Key::dnsUpstream);
            self->m_preferences->sync();
        }
        throw std::runtime_error(refusal->toStdString());
    };
    return TunnelOperation(body(QPointer<TunnelSettings>(this), entry.upstream));
}

TunnelOperation TunnelSettings::setTlsFingerprintOverride(const QString &text)
{
    m_tlsFingerprintOverride = text;
    Q_EMIT tlsFingerprintOverrideChanged();
    if (text.isEmpty())
        m_preferences->remove(Key::tlsFingerprintOverride);
    else
        m_preferences->setText(Key::tlsFingerprintOverride, text);
    m_preferences->sync();
    return TunnelOperation();
}

TunnelOperation TunnelSettings::setDisableIPv6(bool on)
{
    m_disableIPv6 = on;
    Q_EMIT disableIPv6Changed();
    m_preferences->setBoolean(Key::disableIpv6, on);
    m_preferences->sync();
    return TunnelOperation();
}

TunnelOperation TunnelSettings::setSystemKillSwitch(bool on)
{
    m_systemKillSwitch = on;
    Q_EMIT systemKillSwitchChanged();
    m_preferences->setBoolean(Key::systemKillSwitch, on);
    m_preferences->sync();
    return TunnelOperation();
}

TunnelOperation TunnelSettings::setAutoConnect(bool on)
{
    m_autoConnect = on;
    Q_EMIT autoConnectChanged();
    m_preferences->setBoolean(Key::autoConnect, on);
    m_preferences->sync();
    return TunnelOperation();
}

void TunnelSettings::setDesktopVpnEnabled(bool on)
{
    if (on == m_desktopVpnEnabled)
        return;
    m_desktopVpnEnabled = on;
    Q_EMIT desktopVpnEnabledChanged();
    m_preferences->setBoolean(Key::desktopVpn, on);
    m_preferences->sync();
}

void TunnelSettings::setAutostartValue(bool on)
{
    m_autostart = on;
    Q_EMIT autostartChanged();
}

TunnelOperation TunnelSettings::setAutostart(bool on)
{
    return TunnelOperation(setAutostartBody(on));
}

QCoro::Task<void> TunnelSettings::setAutostartBody(bool on)
{
    QPointer<TunnelSettings> self(this);
    ++m_autostartChanges;
    const bool previous = m_autostart;
    setAutostartValue(on);
    // Not answering in time counts as a refusal: the switch shows the state left behind.
    auto changing = on ? m_bridge->installAutostart() : m_bridge->uninstallAutostart();
    const CoreResult<> answer = co_await std::move(changing);
    if (!self)
        co_return;
    if (answer.timedOut())
        tunnelLog(answer.error);
    const std::optional<QString> result = answer.failure();
    if (!result) {
        m_preferences->setBoolean(Key::autostart, on);
        m_preferences->sync();
        co_return;
    }
    setAutostartValue(previous);
    Q_EMIT autostartRefused(*result);
    throw std::runtime_error(result->toStdString());
}
