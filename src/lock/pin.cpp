#include "pin.h"

#include <QCryptographicHash>

#include <sodium.h>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

namespace Pin {

bool isValidFormat(const QString &pin)
{
    if (pin.size() < 4 || pin.size() > 6)
        return false;
    // Per code unit: a surrogate half is no digit, so a pair fails as the code point would.
    for (const QChar c : pin) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

Cost defaultCost()
{
    // 3 passes over 32 MiB: about 135 ms per derivation and per verify on the build machine
    // (scripts/bench/pin-hash), where 64 MiB took 250 ms.
    return Cost{3, std::size_t(32) * 1024 * 1024};
}

std::optional<QString> derive(const QString &pin, Cost cost)
{
    if (!sodiumReady())
        return std::nullopt;
    QByteArray secret = pin.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, secret.constData(), std::size_t(secret.size()),
                                         cost.ops, cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(secret.data(), std::size_t(secret.size()));
    if (rc != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool verify(const QString &stored, const QString &pin)
{
    if (!sodiumReady() || !stored.startsWith(QLatin1String("$argon2id$")))
        return false;
    const QByteArray hash = stored.toLatin1();
    QByteArray secret = pin.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), secret.constData(),
                                             std::size_t(secret.size())) == 0;
    sodium_memzero(secret.data(), std::size_t(secret.size()));
    return ok;
}

bool needsRehash(const QString &stored, Cost cost)
{
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    // 1: another cost; -1: not an argon2id string at all. Either way a new one is due.
    return crypto_pwhash_str_needs_rehash(hash.constData(), cost.ops, cost.memoryBytes) != 0;
}

bool isOldForm(const QString &stored)
{
    if (stored.size() != 64)
        return false;
    for (const QChar c : stored) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QString oldFormHash(const QString &salt, const QString &pin)
{
    const QByteArray text = (salt + QLatin1Char(':') + pin).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

bool oldFormMatches(const QString &stored, const QString &salt, const QString &pin)
{
    if (!sodiumReady() || !isOldForm(stored))
        return false;
    const QByteArray expected = stored.toLatin1();
    const QByteArray computed = oldFormHash(salt, pin).toLatin1();
    return expected.size() == computed.size() &&
           sodium_memcmp(expected.constData(), computed.constData(),
                         std::size_t(expected.size())) == 0;
}

} // namespace Pin
