#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kc {

// A host and port taken from "host:port" or "[v6]:port"; host never keeps the brackets.
struct HostPort {
    std::string host;
    uint16_t port = 0;
};

[[nodiscard]] bool isValidUtf8(std::string_view text);

// Reads a C argument: nullopt for NULL or for text that is not UTF-8 (error says which).
[[nodiscard]] std::optional<std::string> readArgument(const char *arg, const char *name,
                                                      std::string &error);

// "host:port" with a port of 1..65535 (0 only when allowZeroPort); an IPv6 host needs brackets.
[[nodiscard]] std::optional<HostPort> parseHostPort(std::string_view text, bool allowZeroPort,
                                                    std::string &error);

[[nodiscard]] bool isIpLiteral(std::string_view host);

// "ip:port" where ip is an IPv4 or bracketed IPv6 literal.
[[nodiscard]] std::optional<HostPort> parseIpPort(std::string_view text, std::string &error);

// "address/prefix" (or a bare address) for IPv4 and IPv6.
[[nodiscard]] bool isValidCidr(std::string_view text);

// A host name of dot-separated labels (letters, digits, "-", "_", UTF-8; a leading "*." and a
// trailing dot are accepted); used for split-tunnel domains.
[[nodiscard]] bool isValidDomain(std::string_view text);

// Formats host and port back, bracketing IPv6 literals.
[[nodiscard]] std::string joinHostPort(const std::string &host, uint16_t port);

// A malloc'ed NUL-terminated copy, released by KorvanFreeString.
[[nodiscard]] char *toCString(std::string_view text);

} // namespace kc
