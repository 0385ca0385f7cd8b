// The pure parts of the core: SOCKS5 parsing, address and list validation, the log location,
// the fault document and desktop-entry quoting.
#include "autostart.h"
#include "corelog.h"
#include "faults.h"
#include "socks.h"
#include "textutil.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kc;

// Table-driven checks of the core's pure helpers: SOCKS5 greeting and request parsing and reply
// building, host:port, UTF-8, CIDR and domain validation, the log path chosen from an environment
// map, the fault document parser and desktop Exec quoting. Each test pairs raw inputs with
// expected results in a case table. Each loop puts the input into SCOPED_TRACE so that a failing
// check names the case it came from. None of these tests opens a socket or goes through the core
// fixture.
TEST(SocksParsing, Greeting)
{
    // noAuth is checked only when the case is expected to finish parsing.
    struct Case {
        std::vector<uint8_t> bytes;
        socks::Parse state;
        bool noAuth;
    };
    // {5,2,0} announces two methods but carries one, so more is needed. {5,2,2,0} finishes with
    // noAuth true because method 0 is among the two. {5,1,2} finishes but offers only method 2. A
    // zero method count and version 4 are both Invalid.
    const std::vector<Case> cases = {
        {{}, socks::Parse::NeedMore, false},        {{5}, socks::Parse::NeedMore, false},
        {{5, 2, 0}, socks::Parse::NeedMore, false}, {{5, 1, 0}, socks::Parse::Done, true},
        {{5, 2, 2, 0}, socks::Parse::Done, true},   {{5, 1, 2}, socks::Parse::Done, false},
        {{5, 0}, socks::Parse::Invalid, false},     {{4, 1, 0}, socks::Parse::Invalid, false},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(::testing::PrintToString(tc.bytes));
        socks::Greeting g;
        EXPECT_EQ(socks::parseGreeting(tc.bytes.data(), tc.bytes.size(), g), tc.state);
        if (tc.state == socks::Parse::Done) {
            EXPECT_EQ(g.noAuthOffered, tc.noAuth);
            // consumed must cover the whole buffer, i.e. two header bytes plus the announced
            // method count.
            EXPECT_EQ(g.consumed, tc.bytes.size());
        }
    }
}

TEST(SocksParsing, Request)
{
    // failure is the reply code the parser picks. It is compared in every case, so it must stay 0
    // on success and while more bytes are needed.
    struct Case {
        std::vector<uint8_t> bytes;
        socks::Parse state;
        std::string host;
        uint16_t port;
        uint8_t failure;
    };
    // Header 5,1,0,4, then sixteen address bytes of which only the last is 1 (::1), then port
    // bytes 0x01,0xBB = 443.
    std::vector<uint8_t> v6 = {5, 1, 0, 4};
    v6.insert(v6.end(), 15, 0);
    v6.insert(v6.end(), {1, 0x01, 0xBB});
    // The IPv4 port bytes 0,3 give port 3. The name form starts with a length byte (9 for
    // localhost) and ends with 0x1F90 = 8080. A zero-length name or one holding a NUL byte is
    // Invalid with general failure. Command 2 gives command-not-supported and address type 7 gives
    // address-not-supported. Version 4 or a nonzero reserved byte is Invalid with failure left at
    // 0.
    const std::vector<Case> cases = {
        {{5, 1, 0, 1, 198, 18, 0, 1, 0, 3}, socks::Parse::Done, "198.18.0.1", 3, 0},
        {{5, 1, 0, 1, 127, 0, 0, 1, 0}, socks::Parse::NeedMore, "", 0, 0},
        {v6, socks::Parse::Done, "::1", 443, 0},
        {{5, 1, 0, 3, 9, 'l', 'o', 'c', 'a', 'l', 'h', 'o', 's', 't', 0x1F, 0x90},
         socks::Parse::Done,
         "localhost",
         8080,
         0},
        {{5, 1, 0, 3, 9, 'l', 'o', 'c'}, socks::Parse::NeedMore, "", 0, 0},
        {{5, 1, 0, 3, 0, 0, 80}, socks::Parse::Invalid, "", 0, socks::replyGeneralFailure},
        {{5, 1, 0, 3, 3, 'a', 0, 'b', 0, 80},
         socks::Parse::Invalid,
         "",
         0,
         socks::replyGeneralFailure},
        {{5, 2, 0, 1, 127, 0, 0, 1, 0, 80},
         socks::Parse::Invalid,
         "",
         0,
         socks::replyCommandNotSupported},
        {{5, 1, 0, 7, 1, 2, 3, 4, 0, 80},
         socks::Parse::Invalid,
         "",
         0,
         socks::replyAddressNotSupported},
        {{4, 1, 0, 1, 127, 0, 0, 1, 0, 80}, socks::Parse::Invalid, "", 0, 0},
        {{5, 1, 1, 1, 127, 0, 0, 1, 0, 80}, socks::Parse::Invalid, "", 0, 0},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(::testing::PrintToString(tc.bytes));
        socks::Request r;
        EXPECT_EQ(socks::parseRequest(tc.bytes.data(), tc.bytes.size(), r), tc.state);
        EXPECT_EQ(r.failure, tc.failure);
        if (tc.state == socks::Parse::Done) {
            EXPECT_EQ(r.host, tc.host);
            EXPECT_EQ(r.port, tc.port);
            EXPECT_EQ(r.consumed, tc.bytes.size());
        }
    }
}

TEST(SocksParsing, ReplyForms)
{
    // 22 bytes is the largest reply: 4 header bytes, 16 IPv6 address bytes and 2 port bytes. The
    // IPv4 form needs only 10.
    std::array<uint8_t, 22> out{};
    EXPECT_EQ(socks::buildReply(0, asio::ip::make_address("127.0.0.1"), 0x1234, out), 10u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 10),
              (std::vector<uint8_t>{5, 0, 0, 1, 127, 0, 0, 1, 0x12, 0x34}));
    // out[1] carries the reply code, out[3]==4 marks the IPv6 form and out[19] is the last address
    // byte of ::1.
    EXPECT_EQ(socks::buildReply(5, asio::ip::make_address("::1"), 80, out), 22u);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(out[19], 1);
    // A v4-mapped address goes out in the short IPv4 form.
    EXPECT_EQ(socks::buildReply(0, asio::ip::make_address("::ffff:10.1.2.3"), 80, out), 10u);
    // out[4] is the first IPv4 octet, so 10 shows that the mapped address was unwrapped to
    // 10.1.2.3.
    EXPECT_EQ(out[4], 10);
}

TEST(TextChecks, HostPort)
{
    struct Case {
        const char *text;
        bool allowZero;
        bool ok;
        const char *host;
        uint16_t port;
    };
    // IPv6 hosts must be bracketed and come back without the brackets. Port 0 passes only with
    // allowZero, and 65536 is out of range. A sign or trailing letters in the port, an empty host,
    // a missing port, an unbracketed IPv6 address, a bracketed name, a missing colon after the
    // bracket and a space in the host all fail.
    const std::vector<Case> cases = {
        {"example.org:443", false, true, "example.org", 443},
        {"[2001:db8::1]:8443", false, true, "2001:db8::1", 8443},
        {"127.0.0.1:0", true, true, "127.0.0.1", 0},
        {"127.0.0.1:0", false, false, "", 0},
        {"127.0.0.1:65536", false, false, "", 0},
        {"127.0.0.1:+80", false, false, "", 0},
        {"127.0.0.1:80x", false, false, "", 0},
        {":80", false, false, "", 0},
        {"host", false, false, "", 0},
        {"2001:db8::1:80", false, false, "", 0},
        {"[example.org]:80", false, false, "", 0},
        {"[::1]80", false, false, "", 0},
        {"bad host:80", false, false, "", 0},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.text);
        std::string error;
        const auto parsed = parseHostPort(tc.text, tc.allowZero, error);
        // ASSERT ends the whole test on a mismatch and prints the parser's error text.
        ASSERT_EQ(parsed.has_value(), tc.ok) << error;
        if (parsed) {
            EXPECT_EQ(parsed->host, tc.host);
            EXPECT_EQ(parsed->port, tc.port);
        } else {
            // Every rejection must come with a non-empty error message.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(TextChecks, Utf8)
{
    // Multibyte text must pass alongside ASCII, and each rejected byte string must make
    // isValidUtf8 return false.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"plain", true},
        {"\xD0\xBF\xD1\x80\xD0\xB8", true},
        {"\xF0\x9F\x94\x92", true},
        {"\xC3\x28", false},
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xE2\x82", false},
        {"\xFF", false},
    };
    for (const auto &[text, valid] : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(isValidUtf8(text), valid);
    }
}

TEST(TextChecks, CidrsAndDomains)
{
    // A bare address with no prefix counts as valid. Prefixes stop at 32 for IPv4 and 128 for
    // IPv6, so 33 and 129 fail, as do an empty or negative prefix, a three-octet address, a name
    // and the empty string.
    for (const char *good : {"10.0.0.0/8", "192.168.1.1", "0.0.0.0/0", "fd00::/8", "::1/128"})
        EXPECT_TRUE(isValidCidr(good)) << good;
    for (const char *bad :
         {"10.0.0.0/33", "fd00::/129", "10.0.0/8", "10.0.0.0/", "10.0.0.0/-1", "example.com", ""})
        EXPECT_FALSE(isValidCidr(bad)) << bad;
    // A leading "*." wildcard, underscores, hyphens, a trailing dot and non-ASCII labels are
    // accepted. Empty labels, spaces, slashes and a wildcard with nothing after it are rejected.
    for (const char *good : {"example.com", "*.corp.example", "a-b_c.example.", "пример.рф"})
        EXPECT_TRUE(isValidDomain(good)) << good;
    for (const char *bad : {"", ".", "a..b", ".example", "bad domain", "a/b", "*."})
        EXPECT_FALSE(isValidDomain(bad)) << bad;
}

TEST(CoreLog, Location)
{
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::string> path;
    };
    // LOCALAPPDATA wins, then XDG_DATA_HOME, then HOME/.local/share, each only when it is
    // absolute. The trailing slash in "/xdg/" still yields "/xdg/korvan/korvan.log". An empty HOME
    // or no variables at all give no path.
    const std::vector<Case> cases = {
        {{{"LOCALAPPDATA", "/la"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}},
         "/la/korvan/korvan.log"},
        {{{"LOCALAPPDATA", "relative"}, {"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/h"}},
         "/xdg/korvan/korvan.log"},
        {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}}, "/h/.local/share/korvan/korvan.log"},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.path.value_or("none"));
        const auto path = coreLogPathFor(tc.env);
        // Both sides are optionals, so a missing path matches an expected nullopt.
        EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, tc.path);
    }
}

TEST(FaultDocument, KeysAndTypes)
{
    // A value of the wrong type drops only that key. The text "7" leaves stopDelayMs empty and -3
    // leaves testLatencyMs empty. A null test_error still marks the key present with no value, and
    // an empty stats_override is kept as an empty string.
    const Faults f = parseFaults(
        R"({"start_delay_ms":5,"start_error":"x","stop_delay_ms":"7","test_error":null,
            "stats_override":"","test_latency_ms":-3})");
    EXPECT_EQ(f.startDelayMs, 5);
    EXPECT_EQ(f.startError, "x");
    EXPECT_FALSE(f.stopDelayMs) << "a text is not a delay";
    EXPECT_TRUE(f.testErrorPresent);
    EXPECT_FALSE(f.testError);
    EXPECT_EQ(f.statsOverride, "");
    EXPECT_FALSE(f.testLatencyMs);
    // Empty text, broken JSON and a top level that is not an object all give a Faults with none of
    // these set.
    for (const char *text : {"", "[]", "{", "null", "\"start_error\""}) {
        const Faults none = parseFaults(text);
        EXPECT_FALSE(none.startError || none.statsOverride || none.testErrorPresent) << text;
    }
}

TEST(Autostart, ExecQuoting)
{
    // The path is wrapped in double quotes. Each quote, dollar or backtick gets two backslashes
    // before it, each backslash becomes four, and each percent sign is doubled.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/usr/bin/korvan", R"("/usr/bin/korvan")"},
        {"/opt/my app/korvan", R"("/opt/my app/korvan")"},
        {"/opt/a\"b", R"("/opt/a\\"b")"},
        {"/opt/$HOME`x`", R"("/opt/\\$HOME\\`x\\`")"},
        {"/opt/a\\b", R"("/opt/a\\\\b")"},
        {"/opt/100%", R"("/opt/100%%")"},
    };
    for (const auto &[path, quoted] : cases)
        EXPECT_EQ(desktopExecQuote(path), quoted) << path;
}
