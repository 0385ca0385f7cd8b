#pragma once

#include "account/account.h"
#include "account/clienterrorreporter.h"
#include "account/deviceidservice.h"
#include "account/failoverhttpclient.h"
#include "account/failurecodes.h"
#include "account/useragentclient.h"
#include "devserverprocess.h"
#include "loopbackhttp.h"
#include "platform/clientlog.h"
#include "platform/datasealer.h"
#include "platform/preferences.h"
#include "platform/useragent.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"
#include "support/manualclock.h"
#include "support/testenvironment.h"
#include "tunnel/stdoutcapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

using TestSupport::awaitTask;

const QString password = QStringLiteral("correct-horse-9-battery");

inline DeviceInfoSource fixedDevice()
{
    DeviceInfoSource s;
    s.hardwareId = [] {
        return std::optional<QString>(QStringLiteral("machine-account-tests"));
    };
    s.productName = [] {
        return QStringLiteral("Windows 11 Pro");
    };
    s.computerName = [] {
        return QStringLiteral("TEST-PC");
    };
    s.appVersion = [] {
        return QStringLiteral("0.1.32");
    };
    return s;
}

inline QJsonObject statusFault(const QString &path, int status, const QString &body = {},
                               int count = 1, const QString &method = {})
{
    QJsonObject f{{QStringLiteral("kind"), QStringLiteral("status")},
                  {QStringLiteral("path"), path},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("count"), count}};
    if (!body.isNull())
        f.insert(QStringLiteral("body"), body);
    if (!method.isEmpty())
        f.insert(QStringLiteral("method"), method);
    return f;
}

inline QJsonObject delayFault(const QString &path, int ms, int count = 1)
{
    return {{QStringLiteral("kind"), QStringLiteral("delay")},
            {QStringLiteral("path"), path},
            {QStringLiteral("delay_ms"), ms},
            {QStringLiteral("count"), count}};
}

// One client installation: its own folders, preferences, secure storage and clock.
struct Client {
    using Adjust = std::function<void(AccountSettings &)>;

    TestEnvironment env;
    Preferences prefs{env.preferencesFile()};
    HeldSecureStorage secure;
    DataSealer sealer{&secure};
    DeviceIdService ids{&secure, fixedDevice()};
    ManualClock clock;
    CountingNetwork network;
    QString connectionState = QStringLiteral("connected");
    QList<QPair<bool, QString>> overlays;
    std::unique_ptr<Account> account;

    explicit Client(const QString &base,
                    std::chrono::milliseconds backoffMin = std::chrono::seconds(1),
                    std::chrono::milliseconds backoffMax = std::chrono::seconds(30),
                    const Adjust &adjust = {}, const QStringList &fronts = {})
    {
        AccountSettings settings;
        settings.defaultApiBaseUrl = base;
        settings.network = &network;
        settings.sessionFileDirectory = env.root();
        settings.streamBackoffMin = backoffMin;
        settings.streamBackoffMax = backoffMax;
        if (adjust)
            adjust(settings);
        account =
            std::make_unique<Account>(fronts, &prefs, &secure, &ids, &sealer, &clock, settings);
        account->setConnectionStateReader([this] { return connectionState; });
        account->setPolicyOverlaySink([this](bool disabled, const QString &json) {
            overlays.append({disabled, json});
        });
    }
    ~Client() { account.reset(); }

    /// Makes the access token expire within the refresh margin.
    void nearExpiry() { clock.advance(qint64(900 - 30) * 1000); }
};

// The dev server every test of a suite shares, and fresh accounts on it.
class AccountTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::initFrom(QStringLiteral("0.1.32+01e2acc"));
        m_server = std::make_unique<DevServerProcess>(
            QStringList{QStringLiteral("--keepalive-ms"), QStringLiteral("200")});
        QVERIFY2(m_server->isRunning(), "the dev server did not start");
    }
    void init() { m_server->clearFaults(); }
    void cleanupTestCase()
    {
        // The calls of a holder that went end on the event loop's next pass: give them that pass.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

protected:
    QString newEmail() { return QStringLiteral("acct%1@korvan.test").arg(++m_accounts); }
    /// Signs a fresh account in; fails the test on failure.
    bool signIn(Client &c, QString *email = nullptr)
    {
        const QString address = newEmail();
        if (email)
            *email = address;
        const auto loaded = awaitTask(c.account->load());
        if (!loaded)
            return false;
        const auto ok = awaitTask(c.account->session()->registerAccount(
                                      address, QStringLiteral("en"), password, QString()),
                                  10000);
        return ok && *ok;
    }

    std::unique_ptr<DevServerProcess> m_server;
    int m_accounts = 0;
};
