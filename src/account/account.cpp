#include "account.h"

#include "account/accountlog.h"
#include "failurecodes.h"
#include "platform/datasealer.h"
#include "platform/detach.h"
#include "platform/timelimit.h"
#include "tunnel/korvanbridge.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QJsonDocument>

Account::Account(QStringList serverFronts, Preferences *preferences, SecureStorage *secure,
                 DeviceIdService *deviceIds, DataSealer *sealer, const Clock *clock,
                 AccountSettings settings, QObject *parent)
    : QObject(parent), m_sealer(sealer)
{
    m_session = std::make_unique<AccountSession>(std::move(serverFronts), preferences, secure,
                                                 deviceIds, clock, std::move(settings));
    AccountSession *session = m_session.get();
    const auto push = [this](bool disabled, const QJsonArray &overlay) {
        pushPolicyOverlay(disabled, overlay);
    };
    m_profile = std::make_unique<AccountProfile>(session, preferences);
    m_locations = std::make_unique<Locations>(session, preferences);
    m_config =
        std::make_unique<AccountConfig>(session, m_locations.get(), preferences, sealer, push);
    m_devices = std::make_unique<DevicesClient>(session);
    m_usage = std::make_unique<UsageClient>(session);
    m_referrals = std::make_unique<ReferralsClient>(session);
    m_signInMethods = std::make_unique<SignInMethodsClient>(session, m_profile.get());
    m_policyPreferences = std::make_unique<PolicyPreferencesClient>(session, push);
    m_qrLogin = std::make_unique<QrLoginClient>(session);

    AccountSession::Hooks hooks;
    hooks.installed = [this] {
        return afterSessionInstalled();
    };
    hooks.ending = [this] {
        m_config->reset();
        m_profile->reset();
    };
    hooks.wiped = [this] {
        m_profile->forgetCache();
        m_config->forgetCache();
        m_locations->reset();
    };
    hooks.restored = [this] {
        detach(m_profile->refresh(), QStringLiteral("[account] profile refresh"));
    };
    m_session->setHooks(std::move(hooks));
}

Account::~Account() = default;

void Account::setBridge(KorvanBridge *bridge)
{
    m_bridge = bridge;
    m_session->setBridge(bridge);
}

void Account::setConnectionStateReader(std::function<QString()> reader)
{
    m_session->setConnectionStateReader(std::move(reader));
}

void Account::setPolicyOverlaySink(std::function<void(bool, const QString &)> sink)
{
    m_overlaySink = std::move(sink);
}

void Account::registerSingletons()
{
    AccountSession::setInstance(m_session.get());
    AccountProfile::setInstance(m_profile.get());
    AccountConfig::setInstance(m_config.get());
    Locations::setInstance(m_locations.get());
    DevicesClient::setInstance(m_devices.get());
    UsageClient::setInstance(m_usage.get());
    ReferralsClient::setInstance(m_referrals.get());
    SignInMethodsClient::setInstance(m_signInMethods.get());
    PolicyPreferencesClient::setInstance(m_policyPreferences.get());
    QrLoginClient::setInstance(m_qrLogin.get());
}

namespace {

QCoro::Task<void> pushOverlay(QPointer<KorvanBridge> bridge, bool disabled, QString text)
{
    auto pushing = bridge->setUserPolicyOverlay(disabled, std::move(text));
    const CoreResult<> result = co_await std::move(pushing);
    if (!result.ok())
        qCDebug(lcAccount).noquote()
            << QStringLiteral("[account] policy overlay refused: %1").arg(result.error);
}

} // namespace

void Account::pushPolicyOverlay(bool disabled, const QJsonArray &overlay)
{
    const QString text = QString::fromUtf8(QJsonDocument(overlay).toJson(QJsonDocument::Compact));
    if (m_overlaySink) {
        m_overlaySink(disabled, text);
        return;
    }
    if (m_bridge)
        detach(pushOverlay(m_bridge, disabled, text), QStringLiteral("[account] policy overlay"));
}

QCoro::Task<void> Account::afterSessionInstalled()
{
    QPointer<Account> self(this);
    m_config->resetCache();
    co_await m_profile->refresh();
    if (!self)
        co_return;
    co_await m_config->refresh();
}

namespace {
// Failures are only logged: the locations view asks again.
QCoro::Task<void> prefetchLocations(QPointer<Locations> locations)
{
    try {
        const QList<LocationCountry> list = co_await locations->ensure(false);
        Q_UNUSED(list);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("locations"), std::current_exception());
    }
}
} // namespace

QCoro::Task<void> Account::load()
{
    QPointer<Account> self(this);
    m_session->resolveServerUrl();
    // Both wait on secure storage: asked together, so a hung store costs one limit.
    QDeadlineTimer deadline(m_session->settings().secureStorageLimit);
    std::optional<SharedTask<bool>> keying;
    if (m_sealer)
        keying.emplace(m_sealer->ensureKey());
    co_await m_session->readStoredSession();
    if (!self)
        co_return;
    if (keying) {
        const auto left = std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
        auto waiting = TimeLimit::within(*keying, left);
        const std::optional<bool> keyed = co_await std::move(waiting);
        Q_UNUSED(keyed); // Without a key the sealed cache reads as absent.
        if (!self)
            co_return;
    }
    m_profile->readCache();
    m_config->readCache();
    m_locations->readSelection();
    m_session->markLoaded();

    if (m_session->signedIn() && m_session->service())
        detach(m_profile->refresh(), QStringLiteral("[account] profile refresh"));
    if (m_session->service())
        detach(prefetchLocations(m_locations.get()), QStringLiteral("[account] locations fetch"));
}
