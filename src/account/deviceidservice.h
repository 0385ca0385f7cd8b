#pragma once

#include "deviceidentity.h"
#include "platform/securestorage.h"
#include "platform/singleflight.h"

#include <QCoroTask>
#include <functional>
#include <optional>

/// Where the identity's parts come from; tests replace them.
struct DeviceInfoSource {
    /// The Windows MachineId (elsewhere /etc/machine-id); none when missing.
    std::function<std::optional<QString>()> hardwareId;
    std::function<QString()> productName;
    std::function<QString()> computerName;
    std::function<QString()> appVersion;
    /// The platform's sources.
    static DeviceInfoSource system();
};

/// Works out which installation this is, once per process: the hardware id where there is
/// one, otherwise a random UUID kept in secure storage, with trimmed metadata.
class DeviceIdService {
public:
    static constexpr char cookieKey[] = "kvn_device_id_v1";

    /// Each secure-storage call waits at most `secureLimit`; one that runs out counts as failed
    /// (a new id is made, as for any failed read).
    explicit DeviceIdService(
        SecureStorage *secure, DeviceInfoSource source = DeviceInfoSource::system(),
        std::chrono::milliseconds secureLimit = BoundedSecureStorage::defaultLimit);

    /// The identity; concurrent callers share one resolution, later ones get the cached one.
    QCoro::Task<DeviceIdentity> get();
    [[nodiscard]] std::optional<DeviceIdentity> cached() const { return m_cached; }

    /// Random version 4 UUID from a secure source, lower-case 8-4-4-4-12.
    [[nodiscard]] static QString newUuidV4();

private:
    QCoro::Task<DeviceIdentity> load();
    QCoro::Task<DeviceIdentity> resolve(DeviceIdentity meta);

    BoundedSecureStorage m_secure;
    DeviceInfoSource m_source;
    std::optional<DeviceIdentity> m_cached;
    SingleFlight<DeviceIdentity> m_loading;
};
