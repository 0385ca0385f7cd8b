#pragma once

#include "accountconfig.h"
#include "accountprofile.h"
#include "accountsession.h"
#include "devicesclient.h"
#include "locations.h"
#include "policypreferencesclient.h"
#include "qrloginclient.h"
#include "referralsclient.h"
#include "signinmethodsclient.h"
#include "usageclient.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class Clock;
class DataSealer;
class DeviceIdService;
class KorvanBridge;
class Preferences;
class SecureStorage;

/// The account side of the application: creates the session, the account record, the
/// configuration document, the locations and the resource clients once, wires them, and runs
/// what spans them (the start, what a new or ended session means for each).
class Account : public QObject {
    Q_OBJECT
public:
    Account(QStringList serverFronts, Preferences *preferences, SecureStorage *secure,
            DeviceIdService *deviceIds, DataSealer *sealer, const Clock *clock,
            AccountSettings settings, QObject *parent = nullptr);
    ~Account() override;

    /// The core asked for its connection state and handed the policy overlay.
    void setBridge(KorvanBridge *bridge);
    /// Replaces the core's connection-state query (tests).
    void setConnectionStateReader(std::function<QString()> reader);
    /// Receives each policy overlay instead of the core (tests).
    void setPolicyOverlaySink(std::function<void(bool disabled, const QString &overlayJson)> sink);

    [[nodiscard]] AccountSession *session() const { return m_session.get(); }
    [[nodiscard]] AccountProfile *profile() const { return m_profile.get(); }
    [[nodiscard]] AccountConfig *config() const { return m_config.get(); }
    [[nodiscard]] Locations *locations() const { return m_locations.get(); }
    [[nodiscard]] DevicesClient *devices() const { return m_devices.get(); }
    [[nodiscard]] UsageClient *usage() const { return m_usage.get(); }
    [[nodiscard]] ReferralsClient *referrals() const { return m_referrals.get(); }
    [[nodiscard]] SignInMethodsClient *signInMethods() const { return m_signInMethods.get(); }
    [[nodiscard]] PolicyPreferencesClient *policyPreferences() const
    {
        return m_policyPreferences.get();
    }
    [[nodiscard]] QrLoginClient *qrLogin() const { return m_qrLogin.get(); }

    /// Resolves the API base URL, reads the stored session and caches, then sets `loaded`.
    QCoro::Task<void> load();

    /// QML's singletons of the account types are these objects.
    void registerSingletons();

private:
    QCoro::Task<void> afterSessionInstalled();
    void pushPolicyOverlay(bool disabled, const QJsonArray &overlay);

    DataSealer *m_sealer;
    QPointer<KorvanBridge> m_bridge;
    std::function<void(bool, const QString &)> m_overlaySink;

    // Declared so that the session goes last: the others call it until they go.
    std::unique_ptr<AccountSession> m_session;
    std::unique_ptr<AccountProfile> m_profile;
    std::unique_ptr<Locations> m_locations;
    std::unique_ptr<AccountConfig> m_config;
    std::unique_ptr<DevicesClient> m_devices;
    std::unique_ptr<UsageClient> m_usage;
    std::unique_ptr<ReferralsClient> m_referrals;
    std::unique_ptr<SignInMethodsClient> m_signInMethods;
    std::unique_ptr<PolicyPreferencesClient> m_policyPreferences;
    std::unique_ptr<QrLoginClient> m_qrLogin;
};
