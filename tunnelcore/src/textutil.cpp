#include "textutil.h"

#include <asio/ip/address.hpp>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kc {

bool isValidUtf8(std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

std::optional<std::string> readArgument(const char *arg, const char *name, std::string &error)
{
    if (!arg) {
        error = std::string(name) + " is missing";
        return std::nullopt;
    }
    std::string text(arg);
    if (!isValidUtf8(text)) {
        error = std::string(name) + " is not valid UTF-8";
        return std::nullopt;
    }
    return text;
}

static std::optional<uint16_t> parsePort(std::string_view text, bool allowZero)
{
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value > 65535)
        return std::nullopt;
    if (value == 0 && !allowZero)
        return std::nullopt;
    return static_cast<uint16_t>(value);
}

static bool isIpv4(std::string_view host)
{
    std::error_code ec;
    asio::ip::make_address_v4(std::string(host), ec);
    return !ec;
}

static bool isIpv6(std::string_view host)
{
    // Zone suffixes ("%eth0") are not accepted here.
    if (host.find('%') != std::string_view::npos)
        return false;
    std::error_code ec;
    asio::ip::make_address_v6(std::string(host), ec);
    return !ec;
}

bool isIpLiteral(std::string_view host)
{
    return isIpv4(host) || isIpv6(host);
}

std::optional<HostPort> parseHostPort(std::string_view text, bool allowZeroPort, std::string &error)
{
    const std::string shown(text);
    std::string_view host;
    std::string_view port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
            error = "\"" + shown + "\" is not of the form host:port";
            return std::nullopt;
        }
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
        if (!isIpv6(host)) {
            error = "\"" + shown + "\" holds no valid IPv6 address";
            return std::nullopt;
        }
    } else {
        const auto colon = text.rfind(':');
        if (colon == std::string_view::npos || colon == 0) {
            error = "\"" + shown + "\" is not of the form host:port";
            return std::nullopt;
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string_view::npos) {
            error = "\"" + shown + "\": an IPv6 address needs brackets";
            return std::nullopt;
        }
        for (char c : host) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
            if (!ok) {
                error = "\"" + shown + "\" holds an invalid host name";
                return std::nullopt;
            }
        }
    }
    const auto value = parsePort(port, allowZeroPort);
    if (!value) {
        error = "\"" + shown + "\" holds no valid port";
        return std::nullopt;
    }
    return HostPort{std::string(host), *value};
}

std::optional<HostPort> parseIpPort(std::string_view text, std::string &error)
{
    auto parsed = parseHostPort(text, false, error);
    if (!parsed)
        return std::nullopt;
    if (!isIpLiteral(parsed->host)) {
        error = "\"" + std::string(text) + "\" is not an IP address with a port";
        return std::nullopt;
    }
    return parsed;
}

bool isValidCidr(std::string_view text)
{
    const auto slash = text.find('/');
    const std::string_view address = text.substr(0, slash);
    int maxPrefix = 0;
    if (isIpv4(address))
        maxPrefix = 32;
    else if (isIpv6(address))
        maxPrefix = 128;
    else
        return false;
    if (slash == std::string_view::npos)
        return true;
    const std::string_view prefix = text.substr(slash + 1);
    if (prefix.empty() || prefix.size() > 3)
        return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    return ec == std::errc() && ptr == prefix.data() + prefix.size() && value >= 0 &&
           value <= maxPrefix;
}

bool isValidDomain(std::string_view text)
{
    if (text.size() >= 2 && text.substr(0, 2) == "*.")
        text.remove_prefix(2);
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    if (text.empty() || text.size() > 253)
        return false;
    size_t labelLength = 0;
    for (char c : text) {
        if (c == '.') {
            if (labelLength == 0)
                return false;
            labelLength = 0;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                        static_cast<unsigned char>(c) >= 0x80;
        if (!ok || ++labelLength > 63)
            return false;
    }
    return labelLength > 0;
}

std::string joinHostPort(const std::string &host, uint16_t port)
{
    if (host.find(':') != std::string::npos)
        return "[" + host + "]:" + std::to_string(port);
    return host + ":" + std::to_string(port);
}

char *toCString(std::string_view text)
{
    auto *out = static_cast<char *>(std::malloc(text.size() + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return out;
}

} // namespace kc
