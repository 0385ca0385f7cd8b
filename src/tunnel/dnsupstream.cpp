#include "tunnel/dnsupstream.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace {

// Digits only: QHostAddress also takes short and octal forms ("1.1.1", "010.0.0.1") that
// name a different address than the one the user meant.
bool isDottedQuad(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral("^(0|[1-9][0-9]{0,2})(\\.(0|[1-9][0-9]{0,2})){3}$"));
    if (!form.match(text.toString()).hasMatch())
        return false;
    for (const QStringView part : text.split(u'.')) {
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool isIpv6(QStringView text)
{
    if (!text.contains(u':') || text.contains(u'%'))
        return false;
    QHostAddress address;
    return address.setAddress(text.toString()) && address.protocol() == QHostAddress::IPv6Protocol;
}

std::optional<quint16> port(QStringView text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text.toString()).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<quint16>(value);
}

QString join(const QString &host, quint16 portNumber)
{
    return host + u':' + QString::number(portNumber);
}

} // namespace

namespace DnsUpstream {

Entry parseEntry(const QString &text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return {};
    const Entry invalid{Entry::Kind::Invalid, {}};

    if (entry.startsWith(u'[')) {
        const qsizetype close = entry.indexOf(u']');
        if (close < 0)
            return invalid;
        const QString address = entry.mid(1, close - 1);
        if (!isIpv6(address))
            return invalid;
        const QStringView rest = QStringView(entry).mid(close + 1);
        if (rest.isEmpty())
            return {Entry::Kind::Valid, join(u'[' + address + u']', defaultPort)};
        if (!rest.startsWith(u':'))
            return invalid;
        const auto number = port(rest.mid(1));
        if (!number)
            return invalid;
        return {Entry::Kind::Valid, join(u'[' + address + u']', *number)};
    }
    // More than one colon: a bare IPv6 address, whose last group is not a port.
    if (entry.count(u':') > 1) {
        if (!isIpv6(entry))
            return invalid;
        return {Entry::Kind::Valid, join(u'[' + entry + u']', defaultPort)};
    }
    const qsizetype colon = entry.indexOf(u':');
    const QStringView host = colon < 0 ? QStringView(entry) : QStringView(entry).left(colon);
    if (!isDottedQuad(host))
        return invalid;
    if (colon < 0)
        return {Entry::Kind::Valid, join(host.toString(), defaultPort)};
    const auto number = port(QStringView(entry).mid(colon + 1));
    if (!number)
        return invalid;
    return {Entry::Kind::Valid, join(host.toString(), *number)};
}

QString shortName(const QString &upstream)
{
    struct Preset {
        const char16_t *value;
        const char16_t *name;
    };
    static constexpr std::array<Preset, 4> presets{{
        {u"1.1.1.1:53", u"Cloudflare"},
        {u"8.8.8.8:53", u"Google"},
        {u"9.9.9.9:53", u"Quad9"},
        {u"94.140.14.14:53", u"AdGuard"},
    }};
    for (const Preset &preset : presets) {
        if (upstream == QStringView(preset.value))
            return QString::fromUtf16(preset.name);
    }
    const QString suffix = u':' + QString::number(defaultPort);
    if (!upstream.endsWith(suffix))
        return upstream;
    const QString address = upstream.chopped(suffix.size());
    // "[2001:db8::1]" reads better without the brackets once the port is gone.
    if (address.startsWith(u'[') && address.endsWith(u']'))
        return address.mid(1, address.size() - 2);
    return address;
}

} // namespace DnsUpstream
