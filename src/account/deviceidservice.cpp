#include "deviceidservice.h"

#include "account/accountlog.h"
#include "platform/failuretext.h"
#include "platform/hostplatform.h"
#include "platform/securestorage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>

#include <cstring>

DeviceInfoSource DeviceInfoSource::system()
{
    DeviceInfoSource s;
    s.hardwareId = [] {
        return HostPlatform::machineId();
    };
    s.productName = [] {
        return HostPlatform::productName();
    };
    s.computerName = [] {
        return HostPlatform::computerName();
    };
    s.appVersion = [] {
        return QCoreApplication::applicationVersion();
    };
    return s;
}

DeviceIdService::DeviceIdService(SecureStorage *secure, DeviceInfoSource source,
                                 std::chrono::milliseconds secureLimit)
    : m_secure(secure, secureLimit), m_source(std::move(source))
{}

QString DeviceIdService::newUuidV4()
{
    // QRandomGenerator::system() draws from the operating system's secure source.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    unsigned char bytes[16];
    std::memcpy(bytes, words, sizeof bytes);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    QString hex =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), 16).toHex());
    for (int at : {20, 16, 12, 8})
        hex.insert(at, QLatin1Char('-'));
    return hex;
}

QCoro::Task<DeviceIdentity> DeviceIdService::get()
{
    if (m_cached) {
        const DeviceIdentity known = *m_cached; // copied: co_return would move it
        co_return known;
    }
    const SharedTask<DeviceIdentity> pending = m_loading.join([this] { return load(); });
    DeviceIdentity identity = co_await pending;
    co_return identity;
}

QCoro::Task<DeviceIdentity> DeviceIdService::load()
{
    const auto read = [](const std::function<QString()> &f) {
        if (!f)
            return QString();
        try {
            return f().trimmed();
        } catch (...) {
            qCDebug(lcAccount).noquote()
                << "device detail unreadable:" << failureText(std::current_exception());
            return QString();
        }
    };
    DeviceIdentity meta;
    meta.appVersion = read(m_source.appVersion);
    meta.deviceModel = read(m_source.computerName);
    meta.osVersion = read(m_source.productName);

    DeviceIdentity identity;
    try {
        identity = co_await resolve(meta);
    } catch (...) {
        identity = DeviceIdentity().copyWith(meta.appVersion, meta.deviceModel, meta.osVersion);
    }
    m_cached = identity;
    co_return identity;
}

QCoro::Task<DeviceIdentity> DeviceIdService::resolve(DeviceIdentity meta)
{
    DeviceIdentity identity;
    std::optional<QString> hardware;
    try {
        if (m_source.hardwareId)
            hardware = m_source.hardwareId();
    } catch (...) {
        hardware.reset();
    }
    if (hardware && !hardware->isEmpty()) {
        identity.deviceId = *hardware;
        identity.hwIdKind = QStringLiteral("machine_guid");
        // No attestation service exists on this platform.
        co_return identity.copyWith(meta.appVersion, meta.deviceModel, meta.osVersion);
    }

    QString cookie;
    const SecureRead stored = co_await m_secure.read(QString::fromLatin1(cookieKey));
    if (stored.ok && stored.value)
        cookie = *stored.value;
    if (cookie.isEmpty()) {
        cookie = newUuidV4();
        // A failing write is ignored: the next start generates another one. After a failed
        // read the stored id may still be there: this process uses a new one without
        // replacing it.
        if (stored.ok) {
            const SecureStatus written =
                co_await m_secure.write(QString::fromLatin1(cookieKey), cookie);
            Q_UNUSED(written);
        }
    }
    identity.deviceId = cookie;
    identity.hwIdKind = QStringLiteral("cookie");
    co_return identity.copyWith(meta.appVersion, meta.deviceModel, meta.osVersion);
}
