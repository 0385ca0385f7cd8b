#include "tunnel/dnsupstream.h"

#include <QTest>

using Kind = DnsUpstream::Entry::Kind;

class TestDnsUpstream : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesEntry_data();
    void parsesEntry();
    void shortName_data();
    void shortName();
};

void TestDnsUpstream::parsesEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("stored");
    QTest::newRow("IPv4 gets the default port") << "9.9.9.9" << Kind::Valid << "9.9.9.9:53";
    QTest::newRow("IPv4 with a port") << "10.0.0.1:530" << Kind::Valid << "10.0.0.1:530";
    QTest::newRow("white space around") << "  1.1.1.1 \t" << Kind::Valid << "1.1.1.1:53";
    QTest::newRow("only spaces") << "   " << Kind::Blank << "";
    QTest::newRow("bare IPv6") << "2001:db8::1" << Kind::Valid << "[2001:db8::1]:53";
    QTest::newRow("bare IPv6 ending in digits is not a port")
        << "2606:4700::1111" << Kind::Valid << "[2606:4700::1111]:53";
    QTest::newRow("bracketed IPv6 with a port") << "[::1]:5353" << Kind::Valid << "[::1]:5353";
    QTest::newRow("bracketed IPv6 alone") << "[2001:db8::1]" << Kind::Valid << "[2001:db8::1]:53";
    QTest::newRow("highest port") << "8.8.8.8:65535" << Kind::Valid << "8.8.8.8:65535";
    // Refused: none of these is an address the core can send queries to.
    QTest::newRow("three parts") << "1.1.1" << Kind::Invalid << "";
    QTest::newRow("host name") << "dns.example" << Kind::Invalid << "";
    QTest::newRow("host name with port") << "dns.example:53" << Kind::Invalid << "";
    QTest::newRow("octet over 255") << "1.1.1.256" << Kind::Invalid << "";
    QTest::newRow("octal-looking octet") << "010.0.0.1" << Kind::Invalid << "";
    QTest::newRow("port 0") << "1.1.1.1:0" << Kind::Invalid << "";
    QTest::newRow("port too high") << "1.1.1.1:65536" << Kind::Invalid << "";
    QTest::newRow("empty port") << "1.1.1.1:" << Kind::Invalid << "";
    QTest::newRow("signed port") << "1.1.1.1:+53" << Kind::Invalid << "";
    QTest::newRow("IPv4 in brackets") << "[1.1.1.1]:53" << Kind::Invalid << "";
    QTest::newRow("unclosed bracket") << "[::1:53" << Kind::Invalid << "";
    QTest::newRow("text after the bracket") << "[::1]x53" << Kind::Invalid << "";
    QTest::newRow("not IPv6") << "1:2:3" << Kind::Invalid << "";
    QTest::newRow("zone id") << "fe80::1%eth0" << Kind::Invalid << "";
    QTest::newRow("inner space") << "1.1.1.1 :53" << Kind::Invalid << "";
}

void TestDnsUpstream::parsesEntry()
{
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QString, stored);
    const DnsUpstream::Entry entry = DnsUpstream::parseEntry(typed);
    QCOMPARE(entry.kind, kind);
    QCOMPARE(entry.upstream, stored);
}

void TestDnsUpstream::shortName_data()
{
    QTest::addColumn<QString>("upstream");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Cloudflare") << "1.1.1.1:53"
                                << "Cloudflare";
    QTest::newRow("Google") << "8.8.8.8:53"
                            << "Google";
    QTest::newRow("Quad9") << "9.9.9.9:53"
                           << "Quad9";
    QTest::newRow("AdGuard") << "94.140.14.14:53"
                             << "AdGuard";
    QTest::newRow("preset address, other port") << "1.1.1.1:5353"
                                                << "1.1.1.1:5353";
    QTest::newRow("custom, default port") << "10.0.0.1:53"
                                          << "10.0.0.1";
    QTest::newRow("custom, own port") << "10.0.0.1:530"
                                      << "10.0.0.1:530";
    QTest::newRow("IPv6, default port") << "[2001:db8::1]:53"
                                        << "2001:db8::1";
    QTest::newRow("IPv6, own port") << "[::1]:5353"
                                    << "[::1]:5353";
}

void TestDnsUpstream::shortName()
{
    QFETCH(QString, upstream);
    QFETCH(QString, shown);
    QCOMPARE(DnsUpstream::shortName(upstream), shown);
}

QTEST_GUILESS_MAIN(TestDnsUpstream)
#include "tst_dnsupstream.moc"
