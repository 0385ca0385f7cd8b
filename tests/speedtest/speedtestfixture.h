#pragma once

#include "speedtest/speedtestservice.h"
#include "speedtest/speedteststeps.h"
#include "tunnel/tunnelcontroller.h"
#include "tunnel/tunnelfixture.h"

#include <QJsonObject>

/// The stand-in core connected (its SOCKS5 listener on a free loopback port) with a speed-test
/// service on short durations.
class SpeedTestFixture : public TunnelFixture {
public:
    SpeedTestFixture() : service(&bridge, &prefs, shortSettings()) {}

    static SpeedTestSettings shortSettings()
    {
        SpeedTestSettings s;
        s.pingSeconds = 1;
        s.transferSeconds = 1;
        s.probeGap = 5ms;
        s.probeLimit = 2s;
        s.downloadSpan = 1000ms;
        s.downloadDeadline = 1500ms;
        s.downloadLimit = 3s;
        s.uploadSpan = 1000ms;
        s.countLimit = 1500ms;
        s.greetingLimit = 2s;
        s.connectReplyLimit = 2s;
        s.socksConnectLimit = 2s;
        return s;
    }

    /// Connected on one server listening at `listen`; the core's listen address, empty when it
    /// did not connect.
    QString connect(const QString &listen = QStringLiteral("127.0.0.1:0"))
    {
        TunnelConfig::Fields f = config(h(1)).fields();
        f.listen = listen;
        if (!loadWith({TunnelConfig(f)}) || !awaitOp(tunnel->controller()->connect(), 5000))
            return {};
        auto resolving = service.resolveSocksListen();
        return TestSupport::awaitTask(std::move(resolving)).value_or(QString());
    }

    struct Outcome {
        QList<SpeedTestProgress> events;
        QList<SpeedTestResult> results;
        int ends = 0;
    };

    /// One run, listened to at once, to its end.
    Outcome runOnce(const QString &listen, SpeedTestService *with = nullptr)
    {
        Outcome out;
        SpeedTestService &s = with ? *with : service;
        const auto run = s.run(QStringLiteral("test.example:443"), QStringLiteral("test.example"),
                               listen, [&out](const SpeedTestResult &r) { out.results << r; });
        run->listen(
            &m_context, [&out](const SpeedTestProgress &e) { out.events << e; },
            [&out] { ++out.ends; });
        waitFor(run);
        return out;
    }

    static bool waitFor(const std::shared_ptr<SpeedTestRun> &run, int timeoutMs = 20000)
    {
        auto wrap = [](SharedTask<void> t) -> QCoro::Task<void> {
            co_await t;
        };
        return TestSupport::awaitTask(wrap(run->finished()), timeoutMs);
    }

    SpeedTestService service;
    QObject m_context;
};
