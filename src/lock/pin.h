#pragma once

#include <QString>

#include <cstddef>
#include <optional>

/// The PIN: its format and how it is kept. A PIN is stored as libsodium's argon2id string
/// (salt and cost inside it); the older form, a SHA-256 over "{salt}:{pin}" with the salt
/// beside it, is still verified so it can be rewritten.
namespace Pin {

/// 4 to 6 UTF-16 code units, each an ASCII digit: a letter, a full-width digit or a surrogate
/// pair fails.
[[nodiscard]] bool isValidFormat(const QString &pin);

/// How hard a derivation is: argon2id passes and memory.
struct Cost {
    unsigned long long ops = 0;
    std::size_t memoryBytes = 0;
};
/// Chosen so one derivation takes 50–250 ms on a current desktop (scripts/bench/pin-hash).
[[nodiscard]] Cost defaultCost();

/// The argon2id string of `pin`; none when the library cannot (out of memory). Slow: run it
/// on a worker thread.
[[nodiscard]] std::optional<QString> derive(const QString &pin, Cost cost);
/// Whether `pin` matches an argon2id string. Slow like derive().
[[nodiscard]] bool verify(const QString &stored, const QString &pin);
/// The string was made with another cost (or algorithm) than `cost`.
[[nodiscard]] bool needsRehash(const QString &stored, Cost cost);

/// The stored text is the older form: 64 lower-case hexadecimal digits.
[[nodiscard]] bool isOldForm(const QString &stored);
/// The older form's hash: SHA-256 over the UTF-8 of "{salt}:{pin}", lower-case hexadecimal.
[[nodiscard]] QString oldFormHash(const QString &salt, const QString &pin);
/// `pin` matches an older-form hash made with `salt`; compared in constant time.
[[nodiscard]] bool oldFormMatches(const QString &stored, const QString &salt, const QString &pin);

} // namespace Pin
