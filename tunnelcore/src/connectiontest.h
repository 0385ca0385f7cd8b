#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kc {

struct ConnectionTestOutcome {
    int latencyMs = -1;
    std::string error; // empty on success
};

// A TCP connect plus a TLS handshake with the given server name; the certificate is not
// checked, only the time to a finished handshake matters. The whole test is bounded by limit.
[[nodiscard]] ConnectionTestOutcome testTlsConnection(const std::string &server,
                                                      const std::string &sni,
                                                      std::chrono::milliseconds limit);

} // namespace kc
