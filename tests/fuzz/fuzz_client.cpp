// libFuzzer target over the client's parsers of outside input: the server's answers, the
// event stream, the core's texts, the DNS entry and the preference file. Only the public
// parse functions are called, so the target follows them as they change. The parser is
// named by KORVAN_FUZZ_PARSER; without it the input's first byte picks one.
#include "account/configeventstream.h"
#include "account/records.h"
#include "account/session.h"
#include "app/accountconfigbinder.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "tunnel/dnsupstream.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/tunnelconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using Parser = void (*)(const QByteArray &);

QJsonObject object(const QByteArray &data)
{
    return QJsonDocument::fromJson(data).object();
}

// A parser may refuse its input by raising; anything else (a crash, a sanitizer report, an
// exception of another kind) is a finding.
template <typename F> void refusing(F f)
{
    try {
        f();
    } catch (const std::runtime_error &) {
    }
}

void records(const QByteArray &data)
{
    const QJsonObject o = object(data);
    refusing([&] { (void)MeResponse::fromJson(o); });
    refusing([&] { (void)TunnelDevice::fromJson(o); });
    refusing([&] { (void)DeviceSession::fromJson(o); });
    refusing([&] { (void)UsageReport::fromJson(o); });
    refusing([&] { (void)UsageByNode::fromJson(o); });
    refusing([&] { (void)LocationCountry::fromJson(o); });
    refusing([&] { (void)ReferralsInfo::fromJson(o); });
    refusing([&] { (void)ReferralPreview::fromJson(o); });
    refusing([&] { (void)LocationSelection::fromJson(o); });
    refusing([&] { (void)LocationSelection::fromVariantMap(o.toVariantMap()); });
}

void session(const QByteArray &data)
{
    const QJsonObject o = object(data);
    refusing([&] { (void)Session::fromJson(o, *Clock::system()); });
}

void eventStream(const QByteArray &data)
{
    // The input arrives in chunks cut at each 0x01 byte, as the network may cut it.
    QByteArray pending;
    QStringList events;
    const QList<QByteArray> chunks = data.split('\x01');
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (ConfigEventStream::takeEvents(pending, chunks.at(i), i + 1 == chunks.size(), 4096,
                                          events) != ConfigEventStream::Fault::None)
            return;
    }
}

void binder(const QByteArray &data)
{
    const QJsonObject o = object(data);
    refusing([&] {
        (void)AccountConfigBinder::toTunnelConfigs(o);
        (void)AccountConfigBinder::etagFor(o);
    });
}

void tunnelConfig(const QByteArray &data)
{
    const QJsonObject o = object(data);
    refusing([&] {
        const TunnelConfig config = TunnelConfig::fromMap(o.toVariantMap());
        (void)config.toMap();
        (void)config.toJson(QStringLiteral("token"));
        (void)config.label();
    });
}

void stats(const QByteArray &data)
{
    QString error;
    (void)KorvanBridge::parseStats(QString::fromUtf8(data), &error);
}

void testResult(const QByteArray &data)
{
    refusing([&] { (void)KorvanBridge::parseTestResult(QString::fromUtf8(data)); });
}

void dns(const QByteArray &data)
{
    const auto entry = DnsUpstream::parseEntry(QString::fromUtf8(data));
    (void)DnsUpstream::shortName(entry.upstream);
    (void)DnsUpstream::shortName(QString::fromUtf8(data));
}

QTemporaryDir *preferenceDir()
{
    static QTemporaryDir dir;
    return &dir;
}

void preferences(const QByteArray &data)
{
    const QString path = preferenceDir()->filePath(QStringLiteral("korvan.json"));
    // A damaged file may have been moved aside or replaced: each run starts from its input.
    for (const QString &name : QDir(preferenceDir()->path()).entryList(QDir::Files))
        QFile::remove(preferenceDir()->filePath(name));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(data);
    }
    Preferences store(path);
    for (const char *key : {"kill_switch", "dns", "favourites", "location", "a"}) {
        const QString k = QString::fromLatin1(key);
        (void)store.text(k);
        (void)store.boolean(k);
        (void)store.integer(k);
        (void)store.textList(k);
    }
}

struct Named {
    const char *name;
    Parser parse;
};

constexpr Named parsers[] = {
    {"records", records},           {"session", session},
    {"eventstream", eventStream},   {"binder", binder},
    {"tunnelconfig", tunnelConfig}, {"stats", stats},
    {"testresult", testResult},     {"dns", dns},
    {"preferences", preferences},
};

const Named *chosen = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    if (const char *name = std::getenv("KORVAN_FUZZ_PARSER")) {
        for (const Named &p : parsers)
            if (!std::strcmp(p.name, name))
                chosen = &p;
        if (!chosen) {
            std::fprintf(stderr, "no parser named %s\n", name);
            std::exit(2);
        }
    }
    if (!preferenceDir()->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    auto data = QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const Named *p = chosen;
    if (!p) {
        if (data.isEmpty())
            return 0;
        p = &parsers[uint8_t(data.at(0)) % std::size(parsers)];
        data.remove(0, 1);
    }
    p->parse(data);
    return 0;
}
