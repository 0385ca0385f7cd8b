#pragma once

#include "textutil.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kc {

// The settings of one session, read from the configuration JSON handed to the start exports.
struct TunnelConfig {
    HostPort server;
    std::string transport = "tls";
    std::string sni;
    std::string fingerprint = "chrome";
    std::string userId;
    std::string psk;
    HostPort listen{"127.0.0.1", 10800};
    int64_t rotationThresholdKb = 64;
    std::string trafficProfile = "browsing";
    std::string dnsUpstream = "1.1.1.1:53";
    bool disableIpv6 = true;
    bool systemKillSwitch = false;
    std::string dnsListen = "127.0.0.1:53";
    std::string splitTunnelMode = "exclude";
    std::vector<std::string> splitTunnelCidrs;
    std::vector<std::string> splitTunnelDomains;
    nlohmann::json strategies = nlohmann::json::array();
    bool killSwitch = false;
    std::string tlsFingerprintOverride;
    nlohmann::json bootstrap = nlohmann::json::object();
    std::string discoverUrl;
};

// Validates and reads the configuration; nullopt with a readable error on any fault.
[[nodiscard]] std::optional<TunnelConfig> parseTunnelConfig(const std::string &json,
                                                            std::string &error);

// Checks a JSON array of text entries with the given validator; returns them or an error.
[[nodiscard]] std::optional<std::vector<std::string>>
parseTextArray(const nlohmann::json &value, const char *what, bool (*valid)(std::string_view),
               std::string &error);

} // namespace kc
