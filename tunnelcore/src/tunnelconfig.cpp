#include "tunnelconfig.h"

namespace kc {

namespace {

using nlohmann::json;

// Reads an optional key of the expected type; a wrong type is an error.
template <typename T> bool readKey(const json &doc, const char *key, T &out, std::string &error)
{
    const auto it = doc.find(key);
    if (it == doc.end())
        return true;
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>)
        ok = it->is_string();
    else if constexpr (std::is_same_v<T, bool>)
        ok = it->is_boolean();
    else
        ok = it->is_number_integer();
    if (!ok) {
        error = std::string("configuration key \"") + key + "\" has the wrong type";
        return false;
    }
    out = it->get<T>();
    return true;
}

} // namespace

std::optional<std::vector<std::string>> parseTextArray(const json &value, const char *what,
                                                       bool (*valid)(std::string_view),
                                                       std::string &error)
{
    if (!value.is_array()) {
        error = std::string(what) + " must be a JSON array of strings";
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(value.size());
    for (const auto &entry : value) {
        if (!entry.is_string()) {
            error = std::string(what) + " must be a JSON array of strings";
            return std::nullopt;
        }
        const auto &text = entry.get_ref<const std::string &>();
        if (valid && !valid(text)) {
            error = std::string(what) + ": invalid entry \"" + text + "\"";
            return std::nullopt;
        }
        out.push_back(text);
    }
    return out;
}

std::optional<TunnelConfig> parseTunnelConfig(const std::string &text, std::string &error)
{
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "configuration is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "configuration must be a JSON object";
        return std::nullopt;
    }
    TunnelConfig config;
    std::string server;
    std::string listen = "127.0.0.1:10800";
    if (!readKey(doc, "server", server, error) ||
        !readKey(doc, "transport", config.transport, error) ||
        !readKey(doc, "sni", config.sni, error) ||
        !readKey(doc, "fingerprint", config.fingerprint, error) ||
        !readKey(doc, "user_id", config.userId, error) || !readKey(doc, "psk", config.psk, error) ||
        !readKey(doc, "listen", listen, error) ||
        !readKey(doc, "rotation_threshold_kb", config.rotationThresholdKb, error) ||
        !readKey(doc, "traffic_profile", config.trafficProfile, error) ||
        !readKey(doc, "dns_upstream", config.dnsUpstream, error) ||
        !readKey(doc, "disable_ipv6", config.disableIpv6, error) ||
        !readKey(doc, "system_kill_switch", config.systemKillSwitch, error) ||
        !readKey(doc, "dns_listen", config.dnsListen, error) ||
        !readKey(doc, "split_tunnel_mode", config.splitTunnelMode, error) ||
        !readKey(doc, "kill_switch", config.killSwitch, error) ||
        !readKey(doc, "tls_fingerprint_override", config.tlsFingerprintOverride, error) ||
        !readKey(doc, "discover_url", config.discoverUrl, error))
        return std::nullopt;

    if (server.empty()) {
        error = "configuration has no server";
        return std::nullopt;
    }
    std::string detail;
    auto serverAddress = parseHostPort(server, false, detail);
    if (!serverAddress) {
        error = "invalid server address: " + detail;
        return std::nullopt;
    }
    config.server = *serverAddress;
    // Port 0 lets the system choose a free port; the chosen one is reported as the listen address.
    auto listenAddress = parseHostPort(listen, true, detail);
    if (!listenAddress ||
        !(isIpLiteral(listenAddress->host) || listenAddress->host == "localhost")) {
        error = "invalid listen address: " +
                (listenAddress ? "\"" + listen + "\" is not an IP address" : detail);
        return std::nullopt;
    }
    config.listen = *listenAddress;
    if (config.transport.empty()) {
        error = "configuration has an empty transport";
        return std::nullopt;
    }
    if (config.userId.empty()) {
        error = "configuration has no user_id";
        return std::nullopt;
    }
    if (config.transport == "obfs" && config.psk.empty()) {
        error = "transport \"obfs\" needs a pre-shared key (psk)";
        return std::nullopt;
    }
    if (config.rotationThresholdKb < 0) {
        error = "rotation_threshold_kb must not be negative";
        return std::nullopt;
    }
    if (!parseIpPort(config.dnsUpstream, detail)) {
        error = "invalid dns_upstream: " + detail;
        return std::nullopt;
    }
    if (!parseIpPort(config.dnsListen, detail)) {
        error = "invalid dns_listen: " + detail;
        return std::nullopt;
    }
    // Only the shape of the split lists is checked here: one odd rule must not stop a start.
    if (const auto it = doc.find("split_tunnel_cidrs"); it != doc.end()) {
        auto list = parseTextArray(*it, "split_tunnel_cidrs", nullptr, error);
        if (!list)
            return std::nullopt;
        config.splitTunnelCidrs = std::move(*list);
    }
    if (const auto it = doc.find("split_tunnel_domains"); it != doc.end()) {
        auto list = parseTextArray(*it, "split_tunnel_domains", nullptr, error);
        if (!list)
            return std::nullopt;
        config.splitTunnelDomains = std::move(*list);
    }
    if (const auto it = doc.find("strategies"); it != doc.end()) {
        if (!it->is_array()) {
            error = "strategies must be a JSON array of objects";
            return std::nullopt;
        }
        for (const auto &entry : *it) {
            if (!entry.is_object()) {
                error = "strategies must be a JSON array of objects";
                return std::nullopt;
            }
        }
        config.strategies = *it;
    }
    if (const auto it = doc.find("bootstrap"); it != doc.end()) {
        if (!it->is_object()) {
            error = "bootstrap must be a JSON object";
            return std::nullopt;
        }
        config.bootstrap = *it;
    }
    return config;
}

} // namespace kc
