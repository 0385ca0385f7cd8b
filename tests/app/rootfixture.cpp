#include "rootfixture.h"

#include "platform/clientlog.h"

#include <QFile>
#include <QJsonDocument>

using namespace std::chrono_literals;

bool awaitOp(const TunnelOperation &op, int timeoutMs)
{
    auto wrap = [](TunnelOperation op) -> QCoro::Task<void> {
        co_await op;
    };
    return TestSupport::awaitTask(wrap(op), timeoutMs);
}

std::shared_ptr<KorvanFFI> coreLibrary()
{
    static const auto ffi = std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
    return ffi;
}

QByteArray clientLogText()
{
    clientLogFlush();
    QFile file(*clientLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TunnelConfig userConfig()
{
    TunnelConfig::Fields fields;
    fields.server = QStringLiteral("127.0.0.1:9");
    fields.userId = QStringLiteral("u-test");
    fields.listen = QStringLiteral("127.0.0.1:0");
    return TunnelConfig(std::move(fields));
}

bool hasManagedConfig(Tunnel *tunnel)
{
    for (const TunnelConfig &config : tunnel->servers()->configs())
        if (tunnel->servers()->isManaged(config.server()))
            return true;
    return false;
}

RootFixture::RootFixture(std::chrono::milliseconds stepLimit, bool keyringHangs,
                         std::shared_ptr<KorvanFFI> ffi)
{
    m_env.setVariable("KORVAN_CORE_FAULTS", faultsPath().toLocal8Bit());
    setCoreFaults({});
    KorvanApp::Options options;
    if (keyringHangs) {
        storage.setEntry(QString::fromLatin1(SessionStore::accessKey), QStringLiteral("a"));
        storage.setEntry(QString::fromLatin1(SessionStore::refreshKey), QStringLiteral("r"));
        storage.hold();
        options.account.secureStorageLimit = 200ms;
        options.lock.storageLimit = 200ms;
    }
    options.preferences = &prefs;
    options.secureStorage = &storage;
    options.ffi = ffi ? std::move(ffi) : coreLibrary();
    options.bridge.statsInterval = 50ms;
    options.bridge.startLimit = 2s;
    options.bridge.stopLimit = 2s;
    // The running checks of a sign-out are bounded by the bridge alone.
    options.bridge.queryLimit = stepLimit;
    options.tunnel.pingDelay = 10min; // measurements play no part here
    options.tunnel.issuedListen = QStringLiteral("127.0.0.1:0");
    options.account.defaultApiBaseUrl = server.base();
    options.binder.refreshInterval = 10min;
    options.signOut.stepLimit = stepLimit;
    options.nativeSystemEvents = false;
    // Proxy mode: nothing to change on this machine either way, and one call fewer.
    prefs.setBoolean(QStringLiteral("desktop_vpn"), false);
    app = std::make_unique<KorvanApp>(std::move(options));
}

RootFixture::~RootFixture()
{
    // What storage still owes is answered while those who asked are there.
    storage.release();
    QCoreApplication::sendPostedEvents();
    app.reset();
    setCoreFaults({});
    coreLibrary()->stopTunnel();
    clientLogFlush();
}

QString RootFixture::faultsPath() const
{
    return m_env.root() + QStringLiteral("/faults.json");
}

void RootFixture::setCoreFaults(const QJsonObject &faults) const
{
    QFile file(faultsPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(faults).toJson());
}

bool RootFixture::signIn()
{
    if (!QTest::qWaitFor([&] { return account()->session()->loaded(); }, 5000))
        return false;
    const auto ok = TestSupport::awaitTask(
        account()->session()->login(demoEmail, QStringLiteral("en"), demoPassword), 15000);
    return ok.value_or(false);
}

bool RootFixture::connectUserConfig()
{
    if (!awaitOp(tunnel()->servers()->addConfig(userConfig())))
        return false;
    const QList<TunnelConfig> configs = tunnel()->servers()->configs();
    for (int i = 0; i < configs.size(); ++i)
        if (configs[i].server() == userConfig().server())
            awaitOp(tunnel()->servers()->selectConfig(i));
    return awaitOp(tunnel()->controller()->connect()) &&
           tunnel()->controller()->state() == TunnelController::TunnelState::Connected;
}
