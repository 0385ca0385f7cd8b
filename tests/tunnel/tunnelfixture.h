#pragma once

#include "platform/clientlog.h"
#include "platform/datasealer.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/manualclock.h"
#include "support/testenvironment.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"

#include <QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <deque>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

/// Waits for a controller operation in the event loop; false on time-out.
inline bool awaitOp(const TunnelOperation &op, int timeoutMs = 5000)
{
    auto wrap = [](TunnelOperation op) -> QCoro::Task<void> {
        co_await op;
    };
    return TestSupport::awaitTask(wrap(op), timeoutMs);
}

/// Counts the property notifications of one holder, whichever signal each property uses.
struct NotifyCount {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    explicit NotifyCount(QObject *object)
    {
        QSet<int> seen;
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal() && !seen.contains(property.notifySignalIndex())) {
                seen.insert(property.notifySignalIndex());
                spies.push_back(std::make_unique<QSignalSpy>(object, property.notifySignal()));
            }
        }
    }
    [[nodiscard]] qsizetype count() const
    {
        qsizetype n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }
};

/// The connectivity probe, scripted: each lookup takes the next outcome (the last one repeats).
struct ScriptedProbe {
    std::deque<ProbeOutcome> outcomes{ProbeOutcome::Resolved};
    int lookups = 0;
    std::function<QCoro::Task<ProbeOutcome>(QString)> fn()
    {
        return [this](QString) -> QCoro::Task<ProbeOutcome> {
            ++lookups;
            const ProbeOutcome next = outcomes.front();
            if (outcomes.size() > 1)
                outcomes.pop_front();
            co_return next;
        };
    }
};

/// The tunnel's holders over the real stand-in core (through the real loader and bridge), with a
/// private preference file, memory secure storage, a manual clock and short durations.
class TunnelFixture {
public:
    explicit TunnelFixture(TunnelOptions settings = shortSettings(),
                           KorvanBridgeSettings limits = shortLimits())
        : bridge(ffi(), limits)
    {
        m_env.setVariable("KORVAN_CORE_FAULTS", faultsPath().toLocal8Bit());
        setFaults({});
        settings.probe = probe.fn();
        tunnel = std::make_unique<Tunnel>(&bridge, &prefs, &sealer, settings, &clock);
    }
    ~TunnelFixture()
    {
        tunnel.reset();
        // Pings and tests a test left running end before the next test, and before the exit
        // tears down the core's own state under them.
        KorvanBridge::workerPool()->waitForDone(10000);
        setFaults({});
        // The core is process-wide: leave it stopped for the next test.
        ffi()->stopTunnel();
        clientLogFlush();
    }

    static TunnelOptions shortSettings()
    {
        TunnelOptions s;
        s.stuckAttemptAge = 20s; // measured on the manual clock
        s.probeInterval = 40ms;
        s.pingDelay = 30ms;
        return s;
    }

    /// The core calls' limits, short.
    static KorvanBridgeSettings shortLimits()
    {
        KorvanBridgeSettings s;
        s.statsInterval = 20ms;
        s.startLimit = 600ms;
        s.stopLimit = 2s;
        s.recoverLimit = 2s;
        s.testLimit = 400ms;
        s.queryLimit = 400ms;
        return s;
    }

    static std::shared_ptr<KorvanFFI> ffi()
    {
        static const auto instance =
            std::make_shared<KorvanFFI>(QStringLiteral(KORVAN_CORE_LIBRARY));
        return instance;
    }

    static TunnelConfig config(const QString &server, const QString &psk = QString())
    {
        TunnelConfig::Fields f;
        f.server = server;
        f.userId = QStringLiteral("u-1");
        f.psk = psk;
        f.listen = QStringLiteral("127.0.0.1:0");
        return TunnelConfig(f);
    }

    [[nodiscard]] QString faultsPath() const
    {
        return m_env.root() + QStringLiteral("/faults.json");
    }
    void setFaults(const QJsonObject &faults) const
    {
        QFile file(faultsPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(faults).toJson());
    }

    /// Loads with the given configurations saved (proxy mode unless told otherwise).
    bool loadWith(const QList<TunnelConfig> &configs, bool desktopVpn = false)
    {
        prefs.setBoolean(QStringLiteral("desktop_vpn"), desktopVpn);
        if (!configs.isEmpty()) {
            QByteArray json = "[";
            for (int i = 0; i < configs.size(); ++i)
                json += (i ? "," : "") + orderedJson(configs.at(i).toMap());
            prefs.setText(QStringLiteral("saved_configs"), QString::fromUtf8(json + "]"));
        }
        return awaitOp(tunnel->loadConfig());
    }

    [[nodiscard]] static QByteArray log()
    {
        clientLogFlush();
        QFile f(*clientLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /// The log written since the fixture began.
    [[nodiscard]] QByteArray newLog() const { return log().mid(m_logStart); }

    [[nodiscard]] int countInLog(const QByteArray &needle) const
    {
        return int(newLog().count(needle));
    }

    TestEnvironment m_env;
    qsizetype m_logStart = log().size();
    Preferences prefs{m_env.preferencesFile()};
    MemorySecureStorage storage;
    DataSealer sealer{&storage};
    ManualClock clock;
    KorvanBridge bridge;
    ScriptedProbe probe;
    std::unique_ptr<Tunnel> tunnel;
};

/// The failure text an operation ends with, empty on success.
inline QString failureOf(const TunnelOperation &op)
{
    try {
        if (!awaitOp(op))
            return QStringLiteral("(did not finish)");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

/// The servers of the saved configurations, in order.
inline QStringList servers(const Tunnel &p)
{
    QStringList out;
    for (const TunnelConfig &c : p.servers()->configs())
        out << c.server();
    return out;
}

/// The address of loopback host n.
inline QString h(int n)
{
    return QStringLiteral("127.0.0.%1:9").arg(n); // loopback only: pings really connect
}
