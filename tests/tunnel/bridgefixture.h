#pragma once

#include "support/awaittask.h"
#include "support/testenvironment.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/korvanffi.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// A fresh environment and bridge per test over the stand-in core, whose faults the test writes.
class BridgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_env->setVariable("KORVAN_CORE_FAULTS", (m_env->root() + "/faults.json").toLocal8Bit());
        m_bridge =
            std::make_unique<KorvanBridge>(m_ffi, KorvanBridgeSettings{.statsInterval = 10ms});
    }

    void cleanup()
    {
        setFaults({});
        // The core is process-wide: leave no session behind for the next test.
        if (m_ffi->isRunning())
            QVERIFY(m_ffi->stopTunnel().isEmpty());
        m_bridge.reset();
        m_env.reset();
    }

protected:
    void setFaults(const QJsonObject &faults)
    {
        QFile file(m_env->root() + "/faults.json");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(faults).toJson());
    }
    KorvanBridge &bridge() { return *m_bridge; }

    std::unique_ptr<TestEnvironment> m_env;
    std::shared_ptr<KorvanFFI> m_ffi = std::make_shared<KorvanFFI>(KORVAN_CORE_LIBRARY);
    std::unique_ptr<KorvanBridge> m_bridge;
};
