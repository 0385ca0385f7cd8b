#pragma once

#include <QString>

/// The DNS upstream the tunnel resolves through, as the settings store it: "{IPv4}:{port}" or
/// "[{IPv6}]:{port}".
namespace DnsUpstream {

inline constexpr quint16 defaultPort = 53;

/// What the user typed into the custom entry.
struct Entry {
    enum class Kind { Blank, Valid, Invalid };
    Kind kind = Kind::Blank;
    /// The upstream to store, for a valid entry.
    QString upstream;
};

/// Accepts an IP address with an optional port 1–65535, surrounding white space ignored:
/// "9.9.9.9" → "9.9.9.9:53", "10.0.0.1:530" as it stands, a bare IPv6 address → "[addr]:53",
/// "[addr]:port" as it stands. Anything else (a host name, "1.1.1", a port of 0) is invalid,
/// so it is never stored nor pushed to a running session.
[[nodiscard]] Entry parseEntry(const QString &text);

/// The DNS tile's trailing text: the preset's name ("Cloudflare", "Google", "Quad9",
/// "AdGuard"), or the address itself with the default port left out.
[[nodiscard]] QString shortName(const QString &upstream);

} // namespace DnsUpstream
