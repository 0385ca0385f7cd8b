// The root, the authentication gate and the configuration binder, wired as in the application,
// against the real dev server and the real stand-in core.
#include "rootfixture.h"

#include "account/account.h"
#include "account/clienterrorreporter.h"
#include "account/devserverprocess.h"
#include "account/sessionstore.h"
#include "account/useragentclient.h"
#include "app/accountconfigbinder.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "app/signout.h"
#include "platform/clientlog.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "settings/setupwizard.h"
#include "support/awaittask.h"
#include "support/filedamage.h"
#include "support/heldsecurestorage.h"
#include "support/testenvironment.h"
#include "tunnel/korvanffi.h"
#include "tunnel/splittunnelprovider.h"
#include "tunnel/tunnel.h"
#include "tunnel/tunnelsettings.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestAppRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gateFollowsTheSessionWithOneReporter();
    void gateWaitsForALateKeyring_data();
    void gateWaitsForALateKeyring();
    void binderAppliesEachDocumentOnce();
    void tunnelTokenFollowsTheSession();
    void binderDoesNotAskOnStatisticsTicks();
    void damagedSettingsComeBackWithOneNotice_data();
    void damagedSettingsComeBackWithOneNotice();
    void everyNotifySignalCarriesAFewProperties();
};

namespace {

// A root over the user's own preference file, signed out: nothing is asked of any service.
std::unique_ptr<KorvanApp> rootOver(Preferences *prefs, SecureStorage *storage)
{
    KorvanApp::Options options;
    options.preferences = prefs;
    options.secureStorage = storage;
    options.ffi = coreLibrary();
    options.tunnel.pingDelay = 10min;
    options.account.defaultApiBaseUrl = QStringLiteral("http://127.0.0.1:9/api");
    options.nativeSystemEvents = false;
    auto root = std::make_unique<KorvanApp>(std::move(options));
    if (!QTest::qWaitFor([&] { return root->tunnel()->servers()->isLoaded(); }, 5000))
        return {};
    return root;
}

} // namespace

void TestAppRoot::initTestCase()
{
    QVERIFY(coreLibrary()->init());
}

void TestAppRoot::gateFollowsTheSessionWithOneReporter()
{
    RootFixture f;
    QVERIFY(f.server.isRunning());
    Tunnel *tunnel = f.tunnel();
    Account *account = f.account();
    // A gate of the test's own over the same holders counts the reporters it has built: an
    // address compared would not tell a new reporter from one at a reused address.
    int reportersBuilt = 0;
    AuthGate counted(account->session(), tunnel->controller(), {}, [&reportersBuilt, account] {
        ++reportersBuilt;
        return std::make_shared<ClientErrorReporter>(account->session(),
                                                     std::make_shared<UserAgentClient>());
    });

    QVERIFY(QTest::qWaitFor([&] { return f.gate()->outcome() == AuthGate::SignIn; }, 5000));
    QVERIFY(!f.gate()->reporter());
    QVERIFY(!f.gate()->binder());
    QCOMPARE(reportersBuilt, 0);

    QVERIFY(f.signIn());
    QCOMPARE(f.gate()->outcome(), AuthGate::Main);
    QVERIFY(f.gate()->reporter());
    QVERIFY(f.gate()->binder());
    QCOMPARE(reportersBuilt, 1);
    // The binder installs the issued servers.
    QVERIFY(QTest::qWaitFor([&] { return hasManagedConfig(tunnel); }, 10000));

    // Many notifications later, still the one reporter.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(TestSupport::awaitTask(account->profile()->refresh(), 10000));
        QVERIFY(TestSupport::awaitTask(account->config()->refresh(), 10000));
    }
    QCOMPARE(reportersBuilt, 1);
    QVERIFY(counted.reporter());

    // Sign-out: the login screen again, no reporter, no binder, the same holders.
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    QCOMPARE(f.gate()->outcome(), AuthGate::SignIn);
    QVERIFY(!f.gate()->reporter());
    QVERIFY(!counted.reporter());
    QVERIFY(!f.gate()->binder());
    QCOMPARE(f.app->tunnel(), tunnel);
    QCOMPARE(f.app->account(), account);
    QCOMPARE(TunnelController::create(nullptr, nullptr), tunnel->controller());
    QCOMPARE(ServerList::create(nullptr, nullptr), tunnel->servers());
    QCOMPARE(TunnelSettings::create(nullptr, nullptr), tunnel->settings());
    QCOMPARE(TunnelStatistics::create(nullptr, nullptr), tunnel->statistics());
    QCOMPARE(SplitTunnelProvider::create(nullptr, nullptr), f.app->splitTunnel());
    QCOMPARE(AccountSession::create(nullptr, nullptr), account->session());
    QVERIFY(tunnel->servers()->configs().isEmpty());
    QCOMPARE(reportersBuilt, 1);

    // A new session gets a reporter of its own.
    QVERIFY(f.signIn());
    QVERIFY(f.gate()->reporter());
    QCOMPARE(reportersBuilt, 2);
}

// A keyring past its limit (a password prompt in front of a person) is not "no session": the
// gate keeps loading and says so, the user may go on or ask again, and a late answer restores
// the session unless the user signed in meanwhile. Nothing is deleted.
void TestAppRoot::gateWaitsForALateKeyring_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<AuthGate::Outcome>("beforeAnswer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("waits") << "" << AuthGate::Loading << true;
    QTest::newRow("goes on") << "goOn" << AuthGate::SignIn << true;
    QTest::newRow("retries") << "retry" << AuthGate::Loading << true;
    QTest::newRow("signs in meanwhile") << "signIn" << AuthGate::Main << false;
}

void TestAppRoot::gateWaitsForALateKeyring()
{
    QFETCH(QString, action);
    QFETCH(AuthGate::Outcome, beforeAnswer);
    QFETCH(bool, restored);
    RootFixture f(2s, true);
    AccountSession *session = f.account()->session();
    QTRY_VERIFY_WITH_TIMEOUT(session->keyringWaiting(), 5000);
    QCOMPARE(f.gate()->outcome(), AuthGate::Loading);
    QVERIFY(!session->loaded());
    QVERIFY(!session->signedIn());

    const int readsBefore = f.storage.count("read");
    if (action == QLatin1String("goOn")) {
        session->continueWithoutStoredSession();
    } else if (action == QLatin1String("retry")) {
        session->retryStoredSession();
        QCOMPARE(f.storage.count("read"), readsBefore + 1);
    } else if (action == QLatin1String("signIn")) {
        session->continueWithoutStoredSession();
        // The sign-in's own writes stay bounded: it ends although the keyring still waits.
        QVERIFY(f.signIn());
    }
    QCOMPARE(f.gate()->outcome(), beforeAnswer);
    const bool stillWaiting = action.isEmpty() || action == QLatin1String("retry");
    QCOMPARE(session->keyringWaiting(), stillWaiting);

    f.storage.release();
    QTRY_COMPARE_WITH_TIMEOUT(f.gate()->outcome(), AuthGate::Main, 5000);
    QVERIFY(!session->keyringWaiting());
    QVERIFY(session->loaded());
    QCOMPARE(session->tokens()->refreshToken == QLatin1String("r"), restored);
    QCOMPARE(f.storage.count("remove"), 0);
}

void TestAppRoot::binderAppliesEachDocumentOnce()
{
    RootFixture f;
    QVERIFY(f.signIn());
    AccountConfigBinder *binder = f.gate()->binder();
    QVERIFY(binder);
    // The first document is applied once the binder exists.
    QVERIFY(QTest::qWaitFor([&] { return binder->lastAppliedEtag().has_value(); }, 10000));
    QVERIFY(hasManagedConfig(f.tunnel()));
    QSignalSpy applied(binder, &AccountConfigBinder::applied);

    // The same document again (a 304 answer): no new sync, as the count once the next
    // document is in shows.
    const std::optional<QString> first = binder->lastAppliedEtag();
    QVERIFY(TestSupport::awaitTask(f.account()->config()->refresh(), 10000));

    // The service changes the document: applied again.
    const QString accountId = f.account()->config()->document()->value("account_id").toString();
    QVERIFY(!accountId.isEmpty());
    QCOMPARE(f.server.admin("POST", QStringLiteral("/accounts/%1/config/bump").arg(accountId)),
             204);
    QVERIFY(TestSupport::awaitTask(f.account()->config()->refresh(), 10000));
    QVERIFY(QTest::qWaitFor([&] { return binder->lastAppliedEtag() != first; }, 5000));
    QCOMPARE(applied.count(), 1);

    // The controller lost the issued servers: the unchanged document is applied again.
    QVERIFY(awaitOp(f.tunnel()->servers()->resetAccountState()));
    QVERIFY(applied.count() == 2 || applied.wait(5000));
    QVERIFY(hasManagedConfig(f.tunnel()));
}

// The tunnel hands the core the signed-in account's token, and none once signed out.
void TestAppRoot::tunnelTokenFollowsTheSession()
{
    RootFixture f;
    TunnelController *tunnel = f.tunnel()->controller();
    QVERIFY(tunnel->accessToken().isEmpty());
    QVERIFY(f.signIn());
    QVERIFY(!tunnel->accessToken().isEmpty());
    QCOMPARE(tunnel->accessToken(), f.account()->session()->accessToken());
    QVERIFY(TestSupport::awaitTask(f.app->runSignOut(false), 10000));
    QVERIFY(tunnel->accessToken().isEmpty());
}

void TestAppRoot::binderDoesNotAskOnStatisticsTicks()
{
    RootFixture f;
    // No document can be had: every configuration request fails.
    f.server.fault(QJsonObject{{"path", "/api/v1/me/config"}, {"status", 500}, {"count", 100000}});
    QVERIFY(f.signIn());
    AccountConfigBinder *binder = f.gate()->binder();
    QVERIFY(binder);
    QVERIFY(!f.account()->config()->hasDocument());
    QVERIFY(f.connectUserConfig());
    QSignalSpy asked(binder, &AccountConfigBinder::refreshRequested);
    QSignalSpy ticks(f.tunnel()->statistics(), &TunnelStatistics::statsChanged);

    // Statistics arrive every 50 ms and notify each time; none of them asks for a document.
    QVERIFY2(QTest::qWaitFor([&] { return ticks.count() >= 10; }, 5000),
             qPrintable(QString::number(ticks.count())));
    QVERIFY2(asked.count() <= 1, qPrintable(QString::number(asked.count())));
    QVERIFY(awaitOp(f.tunnel()->controller()->disconnect()));
}

void TestAppRoot::damagedSettingsComeBackWithOneNotice_data()
{
    QTest::addColumn<QString>("damage");
    for (const QString &damage : TestSupport::fileDamages)
        QTest::newRow(qPrintable(damage)) << damage;
}

// Every setting the user made comes back from the copy, and the user hears of it once.
void TestAppRoot::damagedSettingsComeBackWithOneNotice()
{
    QFETCH(QString, damage);
    TestEnvironment env;
    env.setVariable("KORVAN_CORE_FAULTS", (env.root() + "/faults.json").toLocal8Bit());
    const QString path = Preferences::defaultFilePath();
    MemorySecureStorage storage;
    const QStringList favourites{userConfig().server()};
    const QStringList domains{QStringLiteral("bank.example")};
    {
        Preferences prefs(path);
        // Written by no editor of this client: favourites and split domains come with the
        // account, the wizard's mark with its last page.
        prefs.setBoolean(QStringLiteral("desktop_vpn"), false);
        prefs.setTextList(QStringLiteral("favorite_configs"), favourites);
        prefs.setTextList(QStringLiteral("split_excluded_domains"), domains);
        prefs.setBoolean(QStringLiteral("setup_wizard_seen"), true);
        auto root = rootOver(&prefs, &storage);
        QVERIFY(root);
        QVERIFY(!root->settingsRestored());
        QVERIFY(awaitOp(root->tunnel()->settings()->setKillSwitch(true)));
        QVERIFY(awaitOp(root->tunnel()->settings()->setDnsUpstream(QStringLiteral("9.9.9.9:53"))));
        QVERIFY(awaitOp(root->tunnel()->servers()->addConfig(userConfig())));
    }
    QVERIFY(TestSupport::damageFile(path, damage));
    const qsizetype logStart = clientLogText().size();

    {
        Preferences prefs(path);
        auto root = rootOver(&prefs, &storage);
        QVERIFY(root);
        QCOMPARE(root->tunnel()->settings()->killSwitch(), true);
        QCOMPARE(root->tunnel()->settings()->dnsUpstream(), QStringLiteral("9.9.9.9:53"));
        QCOMPARE(root->tunnel()->servers()->favoriteServerList(), favourites);
        QCOMPARE(root->tunnel()->servers()->configCount(), 1);
        QTRY_COMPARE(root->splitTunnel()->excludedDomains(), domains);
        QVERIFY(SetupWizard::seen(prefs));
        QVERIFY(QFileInfo::exists(path + QStringLiteral(".bad")));
        const QByteArray log = clientLogText().mid(logStart);
        QVERIFY2(log.contains(QStringLiteral("moved to %1.bad").arg(path).toUtf8()), log);

        // The notice stands until a screen has shown it, then never again in this run.
        QVERIFY(root->settingsRestored());
        QSignalSpy changed(root.get(), &KorvanApp::settingsRestoredChanged);
        root->acknowledgeSettingsRestored();
        root->acknowledgeSettingsRestored();
        QVERIFY(!root->settingsRestored());
        QCOMPARE(changed.count(), 1);
    }
    // Nor at the next start: the file is whole again.
    Preferences prefs(path);
    auto root = rootOver(&prefs, &storage);
    QVERIFY(root);
    QVERIFY(!root->settingsRestored());
    QCOMPARE(root->tunnel()->settings()->killSwitch(), true);
}

// A notify signal stands for one property or a small group that always changes together; a
// signal for many makes every binding to any of them re-evaluate on each change.
void TestAppRoot::everyNotifySignalCarriesAFewProperties()
{
    constexpr int most = 4;
    RootFixture f;
    QList<QObject *> objects{f.app.get()};
    objects += f.app->findChildren<QObject *>();
    int holders = 0;
    for (const QObject *object : std::as_const(objects)) {
        const QMetaObject *meta = object->metaObject();
        if (meta->indexOfClassInfo("QML.Element") < 0)
            continue;
        ++holders;
        QHash<int, QStringList> carried;
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                carried[property.notifySignalIndex()].append(QString::fromLatin1(property.name()));
        }
        for (auto it = carried.cbegin(); it != carried.cend(); ++it)
            QVERIFY2(it.value().size() <= most,
                     qPrintable(QStringLiteral("%1::%2 carries %3")
                                    .arg(QString::fromLatin1(meta->className()),
                                         QString::fromLatin1(meta->method(it.key()).name()),
                                         it.value().join(QStringLiteral(", ")))));
    }
    // The root's tree holds every holder QML sees.
    QVERIFY2(holders >= 10, qPrintable(QString::number(holders)));
}

QTEST_MAIN(TestAppRoot)
#include "tst_approot.moc"
