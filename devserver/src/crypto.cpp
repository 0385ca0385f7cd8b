/*
 * Wraps libsodium for random tokens and identifiers, digests, generated account credentials and
 * argon2id password hashing. Hashing and verifying each hold a HashSlot for the whole call, so at
 * most two run at once and later callers wait in arrival order. init has to succeed before the
 * other functions are used.
 */
#include "crypto.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace devserver::crypto {

extern const char *const kWords[];
extern const unsigned kWordCount;

namespace {
constexpr char kBase32[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Interactive-strength argon2id with a modest memory cost: many sign-ins run at once.
constexpr unsigned long long kOps = 2;
// Each hash uses 19 MiB, so with two slots, hashing holds at most about 38 MiB at a time.
constexpr size_t kMem = 19 * 1024 * 1024;

// Bounds the memory and cores that concurrent hashing takes. First come, first served: an
// unfair semaphore let single sign-ins wait past the client's time limit under load.
class HashSlots {
public:
    void acquire()
    {
        std::unique_lock lock(m_mutex);
        // Each caller takes the next ticket and passes only when its ticket is at the head and a
        // slot is free. With two free slots and tickets 0, 1 and 2, callers 0 and 1 pass and 2
        // waits for a release. notify_all after advancing the head wakes the next ticket holder,
        // which may find a slot still free.
        auto ticket = m_next++;
        m_cv.wait(lock, [&] { return ticket == m_head && m_free > 0; });
        ++m_head;
        --m_free;
        m_cv.notify_all();
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        ++m_free;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    unsigned long long m_next = 0, m_head = 0;
    int m_free = 2;
};
HashSlots g_hashSlots;
struct HashSlot {
    HashSlot() { g_hashSlots.acquire(); }
    // The destructor releases the slot even when the hash call throws.
    ~HashSlot() { g_hashSlots.release(); }
};

std::string base32(unsigned count)
{
    std::string out;
    for (unsigned i = 0; i < count; ++i)
        out += kBase32[randombytes_uniform(32)];
    return out;
}
} // namespace

void init()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium failed to initialise");
}

std::string randomToken(const std::string &prefix)
{
    unsigned char buf[32];
    randombytes_buf(buf, sizeof buf);
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, buf, sizeof buf, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return prefix + out;
}

std::string digest(const std::string &text)
{
    unsigned char h[32];
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char *>(text.data()),
                       text.size(), nullptr, 0);
    char hex[65];
    sodium_bin2hex(hex, sizeof hex, h, sizeof h);
    return hex;
}

std::string randomId(const std::string &prefix)
{
    unsigned char buf[16];
    randombytes_buf(buf, sizeof buf);
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, buf, sizeof buf);
    return prefix + hex;
}

std::string hashSecret(const std::string &secret)
{
    HashSlot slot;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), kOps, kMem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool verifySecret(const std::string &hash, const std::string &secret)
{
    // An empty hash fails at once, without waiting for a slot.
    if (hash.empty())
        return false;
    HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

std::string accountNumber()
{
    return base32(4) + "-" + base32(4);
}

std::string normaliseAccountNumber(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '-' || std::isspace(static_cast<unsigned char>(c)))
            continue;
        out += char(std::toupper(static_cast<unsigned char>(c)));
    }
    // Only an eight-character result gets its dash back: "abcd efgh" becomes "ABCD-EFGH", and
    // other lengths are returned without a dash.
    if (out.size() == 8)
        out.insert(4, "-");
    return out;
}

std::string passphrase()
{
    std::string out;
    for (int i = 0; i < 5; ++i) {
        if (i)
            out += '-';
        out += kWords[randombytes_uniform(kWordCount)];
    }
    return out;
}

std::string referralCode()
{
    return base32(8);
}

unsigned uniform(unsigned bound)
{
    return randombytes_uniform(bound);
}

} // namespace devserver::crypto
