// Drives the tunnel controller by hand against a core library: connects in proxy mode, keeps
// the session for a while (long enough to send traffic through the SOCKS5 listener), then
// disconnects. Usage: korvan-tunnel-run <core library> [seconds] [listen host:port]; the
// listen address defaults to a free port the core picks, printed once connected.
#include "platform/datasealer.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<int> run(Tunnel *provider, KorvanBridge *bridge, int seconds, QString listen)
{
    co_await provider->loadConfig();
    TunnelConfig::Fields f;
    f.server = QStringLiteral("127.0.0.1:9");
    f.userId = QStringLiteral("manual-run");
    f.listen = listen;
    QList<TunnelConfig> configs{TunnelConfig(f)};
    co_await provider->servers()->syncManagedConfigs(configs);
    provider->settings()->setDesktopVpnEnabled(false);
    co_await provider->controller()->connect();
    auto asking = bridge->getListenAddr();
    const CoreResult<QString> listenAddr = co_await std::move(asking);
    std::printf("state=%s listen=%s\n", qPrintable(provider->controller()->stateName()),
                qPrintable(listenAddr.value.value_or(listenAddr.error)));
    std::fflush(stdout);
    QTimer wait;
    wait.start(seconds * 1000);
    co_await wait;
    co_await provider->controller()->disconnect();
    std::printf("state=%s\n", qPrintable(provider->controller()->stateName()));
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <core library> [seconds] [listen]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    const QString listen =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("127.0.0.1:0");
    QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("prefs.json")));
    MemorySecureStorage storage;
    DataSealer sealer(&storage);
    KorvanBridge bridge(std::make_shared<KorvanFFI>(QString::fromLocal8Bit(argv[1])));
    Tunnel provider(&bridge, &prefs, &sealer, TunnelOptions(), Clock::system());
    int code = 1;
    auto task = run(&provider, &bridge, seconds, listen);
    task.then([&](int rc) {
        code = rc;
        app.quit();
    });
    app.exec();
    return code;
}
