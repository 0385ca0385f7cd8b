#pragma once

#include "jsontext.h"

/// Which installation a sign-in comes from; merged into every sign-in body.
struct DeviceIdentity {
    QString deviceId;
    QString platform = QStringLiteral("windows");
    /// "machine_guid", "cookie", or empty when neither could be had.
    QString hwIdKind;
    QString attestationProvider;
    QString attestationToken;
    QString osVersion;
    QString appVersion;
    QString deviceModel;

    /// "device_id", "platform", "hw_id_kind" always; the rest only when non-empty, in order.
    [[nodiscard]] TextFields toJson() const;
    [[nodiscard]] DeviceIdentity copyWith(const QString &appVersion, const QString &deviceModel,
                                          const QString &osVersion) const;
    bool operator==(const DeviceIdentity &) const = default;
};
