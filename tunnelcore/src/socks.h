#pragma once

#include <asio/ip/address.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SOCKS5 (RFC 1928) message parsing, kept free of I/O so it can be tested and fuzzed alone.
namespace kc::socks {

enum class Parse { NeedMore, Done, Invalid };

inline constexpr uint8_t version = 5;
inline constexpr uint8_t methodNoAuth = 0x00;
inline constexpr uint8_t methodNone = 0xFF;
inline constexpr uint8_t commandConnect = 1;

// Reply codes.
inline constexpr uint8_t replySucceeded = 0;
inline constexpr uint8_t replyGeneralFailure = 1;
inline constexpr uint8_t replyNetworkUnreachable = 3;
inline constexpr uint8_t replyHostUnreachable = 4;
inline constexpr uint8_t replyConnectionRefused = 5;
inline constexpr uint8_t replyCommandNotSupported = 7;
inline constexpr uint8_t replyAddressNotSupported = 8;

struct Greeting {
    bool noAuthOffered = false;
    size_t consumed = 0;
};

// The method-selection message: VER NMETHODS METHODS...
[[nodiscard]] Parse parseGreeting(const uint8_t *data, size_t size, Greeting &out);

struct Request {
    uint8_t command = 0;
    uint8_t addressType = 0; // 1 IPv4, 3 domain, 4 IPv6
    std::string host;        // dotted, colon form or the domain as sent
    uint16_t port = 0;
    size_t consumed = 0;
    uint8_t failure = 0; // the reply code when Invalid and a reply should be sent, else 0
};

// The request: VER CMD RSV ATYP DST.ADDR DST.PORT.
[[nodiscard]] Parse parseRequest(const uint8_t *data, size_t size, Request &out);

// Builds a reply with the bound address; returns its length (10 for IPv4, 22 for IPv6).
size_t buildReply(uint8_t code, const asio::ip::address &bound, uint16_t port,
                  std::array<uint8_t, 22> &out);

} // namespace kc::socks
