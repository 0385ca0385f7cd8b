#pragma once
// Random tokens, token digests, password hashes and the generated account credentials.

#include <string>

namespace devserver::crypto {

/// Initialises libsodium; call once before anything else.
void init();
/// `prefix` followed by 32 random bytes in unpadded base64url.
std::string randomToken(const std::string &prefix);
/// Hex BLAKE2b-256 digest; tokens are stored only in this form.
std::string digest(const std::string &text);
/// A random identifier for rows ("acc_", "dev_", ...), 16 random bytes in hex.
std::string randomId(const std::string &prefix);
/// Argon2id hash in the modular crypt format.
std::string hashSecret(const std::string &secret);
bool verifySecret(const std::string &hash, const std::string &secret);
/// Eight characters of A-Z and 2-7 as "XXXX-XXXX".
std::string accountNumber();
/// Account number normalised for lookup: upper case, dashes and blanks removed.
std::string normaliseAccountNumber(const std::string &text);
/// Five words joined by "-".
std::string passphrase();
/// An invite code of eight characters from A-Z and 2-7.
std::string referralCode();
/// Uniform random integer in [0, bound).
unsigned uniform(unsigned bound);

} // namespace devserver::crypto
