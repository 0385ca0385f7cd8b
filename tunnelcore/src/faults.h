#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace kc {

// Misbehaviour requested by tests through the file named in KORVAN_CORE_FAULTS. Read afresh on
// every call, so a test can change it between calls.
struct Faults {
    std::optional<int> startDelayMs;
    // The delayed start waits before it takes the lifecycle lock, so a stop can run meanwhile.
    bool startDelayUnlocked = false;
    std::optional<std::string> startError;
    std::optional<int> stopDelayMs;
    std::optional<std::string> stopError;
    std::optional<std::string> killSwitchError;
    std::optional<int> killSwitchDelayMs;
    std::optional<std::string> statsOverride;
    std::optional<std::string> connectionStateOverride;
    std::optional<int> testLatencyMs;
    // Per server ("host:port"); wins over testLatencyMs for the servers it names.
    std::map<std::string, int> testLatencyByServer;
    bool testErrorPresent = false;        // the key exists (its value may be null)
    std::optional<std::string> testError; // set when the value is text
    std::optional<std::string> recoverError;
    std::optional<int> recoverDelayMs;
    std::optional<int> statsDelayMs;
    std::optional<int> runningDelayMs;
    std::optional<std::string> dnsError;
    std::optional<std::string> autostartError;
    // Delays of the call families that have no other.
    std::optional<int> testDelayMs;
    std::optional<int> dnsDelayMs;
    std::optional<int> autostartDelayMs;
    std::optional<int> stateDelayMs;
    std::optional<int> splitDelayMs;
    std::optional<int> policyDelayMs;

    // The SOCKS5 listener.
    bool socksRefuseGreeting = false;             // answers the greeting with 5, 0xFF
    std::optional<int> socksConnectReply;         // reply code to CONNECTs to the measurement
    std::optional<std::string> socksBoundAddress; // "ipv6" or "domain" in that success reply

    // The measurement service.
    std::optional<int> echoBurst;                 // answers this many probes on the first one
    std::optional<int> echoCloseAfter;            // ends the exchange after this many answers
    bool echoSilent = false;                      // answers no probe
    std::optional<int64_t> downloadStallAfter;    // bytes; then sends nothing and stays open
    bool uploadNoCount = false;                   // answers no count
    std::optional<int64_t> uploadCount;           // answers this count
    std::optional<int64_t> downloadBitsPerSecond; // paces the service's sending
    std::optional<int64_t> uploadBitsPerSecond;   // paces the service's reading
};

// Parses the fault document; anything that is not a JSON object means no faults, and a key of
// the wrong type is ignored.
[[nodiscard]] Faults parseFaults(const std::string &text);

[[nodiscard]] Faults currentFaults();

} // namespace kc
