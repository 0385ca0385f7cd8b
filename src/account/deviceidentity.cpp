#include "deviceidentity.h"

TextFields DeviceIdentity::toJson() const
{
    TextFields f{{QStringLiteral("device_id"), deviceId},
                 {QStringLiteral("platform"), platform},
                 {QStringLiteral("hw_id_kind"), hwIdKind}};
    const std::pair<const char *, const QString *> optional[] = {
        {"attestation_provider", &attestationProvider},
        {"attestation_token", &attestationToken},
        {"os_version", &osVersion},
        {"app_version", &appVersion},
        {"device_model", &deviceModel}};
    for (const auto &[key, value] : optional)
        if (!value->isEmpty())
            f.append({QString::fromLatin1(key), *value});
    return f;
}

DeviceIdentity DeviceIdentity::copyWith(const QString &app, const QString &model,
                                        const QString &os) const
{
    DeviceIdentity copy = *this;
    copy.appVersion = app;
    copy.deviceModel = model;
    copy.osVersion = os;
    return copy;
}
