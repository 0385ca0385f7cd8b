#include "setupwizard.h"

#include "platform/preferences.h"
#include "settings/settingslog.h"
#include "tunnel/tunnelsettings.h"

namespace {
const QString seenKey = QStringLiteral("setup_wizard_seen");

// Awaits one setter; its failure text, empty on success.
QCoro::Task<QString> outcome(TunnelOperation op)
{
    try {
        co_await op;
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}
} // namespace

SetupWizard::SetupWizard(TunnelSettings *settings, Preferences *preferences, QObject *parent)
    : QObject(parent), m_settings(settings), m_preferences(preferences)
{}

bool SetupWizard::seen(const Preferences &preferences)
{
    return preferences.boolean(seenKey).value_or(false);
}

bool SetupWizard::canGoNext() const
{
    switch (m_page) {
    case 0:
        return m_region.has_value();
    case 1:
        return m_wifi.has_value();
    case 2:
        return m_autostart.has_value();
    case 3:
        return m_dns.has_value();
    case 4:
        return m_autoConnect.has_value();
    default:
        return false;
    }
}

QVariant SetupWizard::dnsUpstream() const
{
    return m_dns ? QVariant(*m_dns) : QVariant();
}

bool SetupWizard::anyAnswer() const
{
    return m_region || m_wifi || m_autostart || m_dns || m_autoConnect;
}

void SetupWizard::notifyDerived(Derived before)
{
    const Derived now = derived();
    if (now.canGoNext != before.canGoNext)
        Q_EMIT canGoNextChanged();
    if (now.anyAnswer != before.anyAnswer)
        Q_EMIT anyAnswerChanged();
}

void SetupWizard::reset()
{
    const Derived before = derived();
    m_page = 0;
    m_region.reset();
    m_wifi.reset();
    m_autostart.reset();
    m_dns.reset();
    m_autoConnect.reset();
    Q_EMIT pageChanged();
    Q_EMIT restrictiveRegionChanged();
    Q_EMIT publicWifiChanged();
    Q_EMIT autostartChanged();
    Q_EMIT dnsUpstreamChanged();
    Q_EMIT autoConnectChanged();
    notifyDerived(before);
}

void SetupWizard::setRestrictiveRegion(bool on)
{
    const Derived before = derived();
    m_region = on;
    Q_EMIT restrictiveRegionChanged();
    notifyDerived(before);
}

void SetupWizard::setPublicWifi(bool on)
{
    const Derived before = derived();
    m_wifi = on;
    Q_EMIT publicWifiChanged();
    notifyDerived(before);
}

void SetupWizard::setAutostart(bool on)
{
    const Derived before = derived();
    m_autostart = on;
    Q_EMIT autostartChanged();
    notifyDerived(before);
}

void SetupWizard::setDnsUpstream(const QString &upstream)
{
    const Derived before = derived();
    m_dns = upstream;
    Q_EMIT dnsUpstreamChanged();
    notifyDerived(before);
}

void SetupWizard::setAutoConnect(bool on)
{
    const Derived before = derived();
    m_autoConnect = on;
    Q_EMIT autoConnectChanged();
    notifyDerived(before);
}

void SetupWizard::setPage(int page)
{
    const Derived before = derived();
    m_page = std::clamp(page, 0, donePage);
    Q_EMIT pageChanged();
    notifyDerived(before);
}

void SetupWizard::next()
{
    if (canGoNext())
        setPage(m_page + 1);
}

void SetupWizard::skip()
{
    if (m_page < donePage)
        setPage(m_page + 1);
}

void SetupWizard::back()
{
    if (m_page > 0 && m_page < donePage)
        setPage(m_page - 1);
}

TunnelOperation SetupWizard::finish()
{
    if (m_running && m_finishing)
        return *m_running;
    m_finishing = true;
    Q_EMIT finishingChanged();
    m_running = TunnelOperation(finishBody());
    return *m_running;
}

QCoro::Task<void> SetupWizard::finishBody()
{
    QPointer<SetupWizard> self(this);
    QStringList errors;
    auto apply = [&](TunnelOperation op) -> QCoro::Task<void> {
        auto waiting = outcome(std::move(op));
        const QString error = co_await std::move(waiting);
        if (!error.isEmpty())
            errors.append(error);
    };
    TunnelSettings *settings = m_settings;
    // Copied: the answers may be reset while the setters run.
    const auto region = m_region;
    const auto wifi = m_wifi;
    const auto autostart = m_autostart;
    const auto dns = m_dns;
    const auto autoConnect = m_autoConnect;
    if (settings) {
        if (region) {
            auto a = apply(settings->setSystemKillSwitch(*region));
            co_await std::move(a);
            // "Anywhere else" leaves IPv6 as the user set it.
            if (*region && self && m_settings) {
                auto b = apply(settings->setDisableIPv6(true));
                co_await std::move(b);
            }
        }
        if (wifi && self && m_settings) {
            auto a = apply(settings->setKillSwitch(*wifi));
            co_await std::move(a);
        }
        if (autostart && self && m_settings) {
            auto a = apply(settings->setAutostart(*autostart));
            co_await std::move(a);
        }
        if (dns && self && m_settings) {
            auto a = apply(settings->setDnsUpstream(*dns));
            co_await std::move(a);
        }
        if (autoConnect && self && m_settings) {
            auto a = apply(settings->setAutoConnect(*autoConnect));
            co_await std::move(a);
        }
    }
    if (!self)
        co_return;
    m_preferences->setBoolean(seenKey, true);
    m_preferences->sync();
    m_finishing = false;
    Q_EMIT finishingChanged();
    const QString error = errors.join(u'\n');
    if (!error.isEmpty())
        qCWarning(lcSettings).noquote() << "[setup_wizard] finished with:" << error;
    Q_EMIT finished(error);
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}
