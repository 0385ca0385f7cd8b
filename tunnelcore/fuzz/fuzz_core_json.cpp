// Feeds arbitrary bytes to the core's JSON and text entry points. The first byte picks the entry
// point; the rest is its argument. Nothing here opens a socket: configurations are only parsed.
#include "korvan_core.h"

#include "faults.h"
#include "socks.h"
#include "textutil.h"
#include "tunnelconfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every string the core returns passes through here. A result over 1 MiB aborts so that the fuzzer
// reports it; smaller results are freed as the header requires.
void release(char *text)
{
    if (text && std::string(text).size() > (1u << 20))
        std::abort(); // a result this large means a runaway
    KorvanFreeString(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t selector = data[0];
    // The remaining bytes may contain NUL bytes. The C entry points below receive the text through
    // c_str, so they see it only up to the first NUL.
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::string error;
    // The selector byte modulo 9 picks the case. Bit 0x10 of the same byte is reused as the flag
    // argument in cases 2, 3 and 7.
    switch (selector % 9) {
    case 0: {
        const auto config = kc::parseTunnelConfig(text, error);
        // A rejected configuration must always fill in error.
        if (!config && error.empty())
            std::abort(); // every rejection carries its reason
        break;
    }
    case 1: {
        // Text before the first newline is the CIDR list and the rest is the domain list. Without
        // a newline, the domains default to an empty JSON array.
        const auto split = text.find('\n');
        const std::string cidrs = text.substr(0, split);
        const std::string domains = split == std::string::npos ? "[]" : text.substr(split + 1);
        release(KorvanUpdateSplitTunnel(cidrs.c_str(), domains.c_str()));
        break;
    }
    case 2: {
        release(KorvanSetUserPolicyOverlay(selector & 0x10, text.c_str()));
        char *status = KorvanGetPolicyStatus();
        // parse is called with exceptions off. A malformed status therefore yields a discarded
        // value, which is not an object, so the check aborts.
        if (!nlohmann::json::parse(status, nullptr, false).is_object())
            std::abort();
        release(status);
        break;
    }
    case 3:
        release(KorvanSetPolicyCategoryEnabled(text.c_str(), selector & 0x10));
        break;
    case 4:
        release(KorvanSetDNSUpstream(text.c_str()));
        break;
    case 5:
        (void)kc::parseFaults(text);
        break;
    case 6: {
        const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
        // A consumed count past the end of the input would mean the parser read bytes it was never
        // given.
        kc::socks::Greeting greeting;
        if (kc::socks::parseGreeting(bytes, text.size(), greeting) == kc::socks::Parse::Done &&
            greeting.consumed > text.size())
            std::abort();
        kc::socks::Request request;
        if (kc::socks::parseRequest(bytes, text.size(), request) == kc::socks::Parse::Done &&
            request.consumed > text.size())
            std::abort();
        break;
    }
    case 7:
        (void)kc::parseHostPort(text, selector & 0x10, error);
        (void)kc::isValidCidr(text);
        (void)kc::isValidDomain(text);
        (void)kc::isValidUtf8(text);
        break;
    case 8:
        // The server argument is null, and the same text is passed as both SNI and fingerprint.
        release(KorvanTestConnectionFull(nullptr, text.c_str(), text.c_str(), "obfs", ""));
        break;
    }
    return 0;
}
