#include "socks.h"

#include <cstring>

namespace kc::socks {

Parse parseGreeting(const uint8_t *data, size_t size, Greeting &out)
{
    if (size < 2)
        return Parse::NeedMore;
    if (data[0] != version)
        return Parse::Invalid;
    const size_t count = data[1];
    if (count == 0)
        return Parse::Invalid;
    if (size < 2 + count)
        return Parse::NeedMore;
    out.noAuthOffered = std::memchr(data + 2, methodNoAuth, count) != nullptr;
    out.consumed = 2 + count;
    return Parse::Done;
}

Parse parseRequest(const uint8_t *data, size_t size, Request &out)
{
    out = Request{};
    if (size < 4)
        return Parse::NeedMore;
    if (data[0] != version || data[2] != 0)
        return Parse::Invalid;
    out.command = data[1];
    out.addressType = data[3];
    size_t addressLength = 0;
    size_t offset = 4;
    switch (out.addressType) {
    case 1:
        addressLength = 4;
        break;
    case 4:
        addressLength = 16;
        break;
    case 3:
        if (size < 5)
            return Parse::NeedMore;
        addressLength = data[4];
        offset = 5;
        if (addressLength == 0) {
            out.failure = replyGeneralFailure;
            return Parse::Invalid;
        }
        break;
    default:
        out.failure = replyAddressNotSupported;
        return Parse::Invalid;
    }
    if (size < offset + addressLength + 2)
        return Parse::NeedMore;
    const uint8_t *address = data + offset;
    if (out.addressType == 1) {
        asio::ip::address_v4::bytes_type bytes;
        std::memcpy(bytes.data(), address, 4);
        out.host = asio::ip::address_v4(bytes).to_string();
    } else if (out.addressType == 4) {
        asio::ip::address_v6::bytes_type bytes;
        std::memcpy(bytes.data(), address, 16);
        out.host = asio::ip::address_v6(bytes).to_string();
    } else {
        out.host.assign(reinterpret_cast<const char *>(address), addressLength);
        if (out.host.find('\0') != std::string::npos) {
            out.failure = replyGeneralFailure;
            return Parse::Invalid;
        }
    }
    out.port = static_cast<uint16_t>((address[addressLength] << 8) | address[addressLength + 1]);
    out.consumed = offset + addressLength + 2;
    if (out.command != commandConnect) {
        out.failure = replyCommandNotSupported;
        return Parse::Invalid;
    }
    return Parse::Done;
}

size_t buildReply(uint8_t code, const asio::ip::address &bound, uint16_t port,
                  std::array<uint8_t, 22> &out)
{
    out[0] = version;
    out[1] = code;
    out[2] = 0;
    size_t at = 4;
    if (bound.is_v6() && !bound.to_v6().is_v4_mapped()) {
        out[3] = 4;
        const auto bytes = bound.to_v6().to_bytes();
        std::memcpy(out.data() + at, bytes.data(), 16);
        at += 16;
    } else {
        out[3] = 1;
        const auto v4 = bound.is_v6()
                            ? asio::ip::make_address_v4(asio::ip::v4_mapped, bound.to_v6())
                            : bound.to_v4();
        const auto bytes = v4.to_bytes();
        std::memcpy(out.data() + at, bytes.data(), 4);
        at += 4;
    }
    out[at++] = static_cast<uint8_t>(port >> 8);
    out[at++] = static_cast<uint8_t>(port & 0xFF);
    return at;
}

} // namespace kc::socks
