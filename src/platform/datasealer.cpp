#include "datasealer.h"
#include "platform/platformlog.h"

#include "clientlog.h"
#include "securestorage.h"

#include <QCoroSignal>
#include <QPointer>

#include <sodium.h>

namespace {

constexpr auto prefix = QLatin1String("ks1:");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

DataSealer::DataSealer(SecureStorage *storage, QObject *parent)
    : QObject(parent), m_storage(storage)
{}

QCoro::Task<bool> DataSealer::ensureKey()
{
    if (hasKey())
        co_return true;
    QPointer<DataSealer> self(this);
    if (m_loading) {
        const bool ok = co_await qCoro(this, &DataSealer::keyResolved);
        co_return self &&ok;
    }
    m_loading = true;
    const bool ok = co_await loadOrCreate();
    if (!self)
        co_return false;
    m_loading = false;
    Q_EMIT keyResolved(ok);
    co_return ok;
}

QCoro::Task<bool> DataSealer::loadOrCreate()
{
    if (!sodiumReady()) {
        qCInfo(lcPlatform).noquote() << QStringLiteral("[sealer] crypto library failed to start");
        co_return false;
    }
    const QString name = QString::fromLatin1(keyName);
    QPointer<DataSealer> self(this);
    const SecureRead stored = co_await m_storage->read(name);
    if (!self)
        co_return false;
    if (!stored.ok) {
        qCInfo(lcPlatform).noquote()
            << QStringLiteral("[sealer] data key unreadable: %1").arg(stored.error.code);
        co_return false;
    }
    if (stored.value) {
        const QByteArray key = QByteArray::fromBase64(stored.value->toLatin1());
        if (key.size() == crypto_secretbox_KEYBYTES) {
            m_key = key;
            co_return true;
        }
        // Whatever it sealed cannot be opened any more; a fresh key at least seals new values.
        qCInfo(lcPlatform).noquote()
            << QStringLiteral("[sealer] stored data key is damaged; replacing it");
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    const QString encoded = QString::fromLatin1(key.toBase64());
    const SecureStatus written = co_await m_storage->write(name, encoded);
    if (!self)
        co_return false;
    if (!written.ok) {
        // A key that cannot be kept would seal values that the next run cannot open.
        qCInfo(lcPlatform).noquote()
            << QStringLiteral("[sealer] data key not stored: %1").arg(written.error.code);
        co_return false;
    }
    m_key = key;
    co_return true;
}

std::optional<QString> DataSealer::seal(const QString &plain) const
{
    return sealing().seal(plain);
}

DataSealer::Sealing DataSealer::sealing() const
{
    Sealing sealing;
    sealing.m_key = m_key;
    return sealing;
}

std::optional<QString> DataSealer::Sealing::seal(const QString &plain) const
{
    if (m_key.isEmpty())
        return std::nullopt;
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    return prefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> DataSealer::open(const QString &text) const
{
    return sealing().open(text);
}

std::optional<QString> DataSealer::Sealing::open(const QString &text) const
{
    if (m_key.isEmpty() || !isSealed(text))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &box = *decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead)
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char *>(m_key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

bool DataSealer::isSealed(const QString &text)
{
    return text.startsWith(prefix);
}
