// The configuration document against the dev server: its revalidation by ETag, answers out
// of order and the event stream.
#include "accountfixture.h"

#include <QCoreApplication>

class TestAccountConfig : public AccountTest {
    Q_OBJECT
private Q_SLOTS:
    void notModifiedWithoutDocumentAsksInFull();
    void answerWithoutEtagRemovesTheStoredOne();
    void invalidCachedDocumentDropsTheEtag();
    void olderConfigAnswerNeverLandsLast();
    void streamReconnectScheduleAndEvents();
};

void TestAccountConfig::notModifiedWithoutDocumentAsksInFull()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // A start without a cached document, but with an ETag left over.
    c.prefs.remove(QStringLiteral("korvan.account.config_cache"));
    c.prefs.setText(QStringLiteral("korvan.account.config_etag"), QStringLiteral("\"stale\""));
    c.account = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer,
                                          &c.clock, [&] {
                                              AccountSettings s;
                                              s.defaultApiBaseUrl = m_server->base();
                                              s.network = &c.network;
                                              s.sessionFileDirectory = c.env.root();
                                              return s;
                                          }());
    QVERIFY(awaitTask(c.account->load()));
    QVERIFY(!c.account->config()->document());
    QVERIFY(!c.account->config()->etag());

    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 304, QString(""), 1));
    const int before = c.network.count(QStringLiteral("/v1/me/config"));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config")) - before, 2);
    for (const auto &seen : c.network.matching(QStringLiteral("/v1/me/config")).mid(before))
        QVERIFY(!seen.request.hasRawHeader("If-None-Match"));
    QVERIFY(c.account->config()->document().has_value());
    QVERIFY(c.account->config()->loaded());

    // With a document held, the ETag is sent and a 304 keeps document and ETag.
    const auto etag = c.account->config()->etag();
    QVERIFY(etag.has_value());
    QVERIFY(awaitTask(c.account->config()->refresh()));
    const auto last = c.network.matching(QStringLiteral("/v1/me/config")).last();
    QCOMPARE(last.request.rawHeader("If-None-Match"), etag->toUtf8());
    QCOMPARE(c.account->config()->etag(), etag);
}

void TestAccountConfig::answerWithoutEtagRemovesTheStoredOne()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    QVERIFY(c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 200,
                                QStringLiteral(R"({"nodes":[],"policy_disabled":true})")));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    QCOMPARE(c.account->config()->document()->value(QStringLiteral("policy_disabled")).toBool(),
             true);
    QVERIFY(!c.account->config()->etag());
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    QCOMPARE(c.overlays.last().first, true);
    QCOMPARE(c.overlays.last().second, QStringLiteral("[]"));
}

void TestAccountConfig::invalidCachedDocumentDropsTheEtag()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QJsonObject document = *c.account->config()->document();
    struct Case {
        const char *name;
        QString cache;
    };
    const QString sealedGarbage = QStringLiteral("ks1:AAAA");
    const QString clear = QString::fromUtf8(QJsonDocument(document).toJson());
    const Case cases[] = {{"not json", QStringLiteral("{nope")},
                          {"not an object", QStringLiteral("[1,2]")},
                          {"damaged seal", sealedGarbage},
                          {"clear copy", clear}};
    for (const Case &k : cases) {
        c.prefs.setText(QStringLiteral("korvan.account.config_cache"), k.cache);
        c.prefs.setText(QStringLiteral("korvan.account.config_etag"), QStringLiteral("\"e1\""));
        Account again(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer, &c.clock, [&] {
            AccountSettings s;
            s.defaultApiBaseUrl = m_server->base();
            s.sessionFileDirectory = c.env.root();
            return s;
        }());
        QVERIFY(awaitTask(again.load()));
        if (k.cache == clear) {
            // Read once and sealed in place.
            QCOMPARE(*again.config()->document(), document);
            QCOMPARE(again.config()->etagText(), QStringLiteral("\"e1\""));
            QVERIFY(
                DataSealer::isSealed(*c.prefs.text(QStringLiteral("korvan.account.config_cache"))));
        } else {
            QVERIFY2(!again.config()->document(), k.name);
            QVERIFY2(!again.config()->etag(), k.name);
        }
    }
}

void TestAccountConfig::olderConfigAnswerNeverLandsLast()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    QVERIFY(awaitTask(c.account->locations()->ensure(false)));
    const auto countries = *c.account->locations()->countries();
    QVERIFY(!countries.isEmpty());
    const QJsonValue automaticNodes =
        c.account->config()->document()->value(QStringLiteral("nodes"));

    // The refresh for "automatic" is slow; the user picks a country meanwhile.
    m_server->fault(delayFault(QStringLiteral("/api/v1/me/config"), 400));
    bool slowDone = false;
    auto slowCall = [&]() -> QCoro::Task<void> {
        co_await c.account->config()->refresh();
        slowDone = true;
    };
    auto slow = slowCall();
    LocationSelection chosen;
    chosen.country = countries.first().code;
    c.account->locations()->setSelection(chosen);
    QVERIFY(awaitTask(std::move(slow)));
    QVERIFY(slowDone);
    QTRY_VERIFY(c.network.count(QStringLiteral("/v1/me/config")) >= 2);

    const auto lastRequest = c.network.matching(QStringLiteral("/v1/me/config")).last();
    QCOMPARE(QUrlQuery(lastRequest.url).queryItemValue(QStringLiteral("country")), *chosen.country);
    QJsonObject expected;
    QCOMPARE(m_server->call("GET", QStringLiteral("/v1/me/config?country=") + *chosen.country, {},
                            c.account->session()->tokens()->accessToken, &expected),
             200);
    // The documents carry their issue time: compare what the selection decides.
    const QString nodes = QStringLiteral("nodes");
    QVERIFY(expected.value(nodes) != automaticNodes);
    // The newer answer may still be on its way; a stale one landing last would never match.
    QTRY_COMPARE_WITH_TIMEOUT(c.account->config()->document()->value(nodes), expected.value(nodes),
                              5000);
}

void TestAccountConfig::streamReconnectScheduleAndEvents()
{
    using namespace std::chrono_literals;
    Client c(m_server->base(), 10ms, 80ms);
    QVERIFY(signIn(c));
    // The server answers and closes at once, eight times; then the stream stays open.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config/stream"), 200, QString(), 8));
    QSignalSpy retries(c.account->config(), &AccountConfig::streamRetryScheduled);
    c.account->config()->startStream();
    QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 8, 10000);
    QList<qint64> waits;
    for (const auto &r : retries)
        waits.append(r.at(0).toLongLong());
    QCOMPARE(waits, (QList<qint64>{10, 20, 40, 80, 80, 80, 80, 80}));

    // The ninth opening stays; a configuration change arrives as an event.
    QTRY_VERIFY_WITH_TIMEOUT(c.account->config()->streamActive(), 5000);
    // Only the event can bring the bumped document: nothing else asks for one meanwhile.
    const QString before = c.account->config()->etagText();
    QCOMPARE(m_server->admin("POST", QStringLiteral("/accounts/%1/config/bump")
                                         .arg(c.account->profile()->me()->accountId)),
             204);
    QTRY_VERIFY_WITH_TIMEOUT(c.account->config()->etagText() != before, 5000);
    QCOMPARE(c.account->config()->streamBackoffMs(), 10);
    const auto streams = c.network.matching(QStringLiteral("/v1/me/config/stream"));
    QCOMPARE(streams.last().request.rawHeader("Accept"), QByteArray("text/event-stream"));

    c.account->config()->stopStream();
    QVERIFY(!c.account->config()->streamActive());
    const int opened = c.network.count(QStringLiteral("/v1/me/config/stream"));
    // The cancelled stream's last signals run; none of them schedules another opening.
    QCoreApplication::processEvents();
    QVERIFY(!c.account->config()->streamRetryPending());
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config/stream")), opened);
}

QTEST_GUILESS_MAIN(TestAccountConfig)
#include "tst_accountconfig.moc"
