// The configuration document against the dev server: its revalidation by ETag, answers out
// of order and the event stream.
#include "accountfixture.h"

#include <QCoreApplication>

namespace {

// Sets one field of the document: "key", "key.sub", "key[i].sub" or "key[*].sub" (every
// element); a value of "-" removes it.
QJsonObject withField(QJsonObject document, const QString &path, const QByteArray &json)
{
    const bool remove = json == "-";
    // Wrapping the fragment in brackets lets a bare scalar such as 5 or "abc" parse, since
    // QJsonDocument::fromJson takes only an array or object at the top; at(0) then takes that one
    // element back out.
    const QJsonValue value =
        remove ? QJsonValue() : QJsonDocument::fromJson("[" + json + "]").array().at(0);
    // Only the first two dot parts are used: "nodes[0].host" splits into "nodes[0]" and "host",
    // and any further parts are ignored.
    const QStringList parts = path.split(QLatin1Char('.'));
    QString key = parts.first();
    const qsizetype bracket = key.indexOf(QLatin1Char('['));
    // A plain top-level key such as "tunnel" or "nodes" is set or removed directly on the
    // document.
    if (parts.size() == 1 && bracket < 0) {
        if (remove)
            document.remove(key);
        else
            document.insert(key, value);
        return document;
    }
    // Changes the second path part on a copy of one object and returns that copy, which the caller
    // must insert back because QJsonObject values are held by value.
    const auto set = [&](QJsonObject object) {
        if (remove)
            object.remove(parts.at(1));
        else
            object.insert(parts.at(1), value);
        return object;
    };
    // "key.sub" without brackets reads the sub-object, or an empty one if it is absent or not an
    // object, changes it and writes it back under the same key.
    if (bracket < 0) {
        document.insert(key, set(document.value(key).toObject()));
        return document;
    }
    // For "nodes[0]" the bracket is at 5, mid gives "0]" and chopped(1) leaves "0"; key then
    // becomes "nodes".
    const QString index = key.mid(bracket + 1).chopped(1);
    key = key.left(bracket);
    QJsonArray list = document.value(key).toArray();
    // An index past the end changes nothing; an element that is not an object becomes an object
    // holding only the new field.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (index == QLatin1String("*") || index.toLongLong() == i)
            list[i] = set(list.at(i).toObject());
    // The array is a copy too, so it must be inserted again for the change to reach the document.
    document.insert(key, list);
    return document;
}

// Gives -1 when no document is held, so a caller can tell "no document" from any revision a
// document carries.
qint64 revisionOf(const AccountConfig *config)
{
    return config->document() ? config->document()->value(QStringLiteral("revision")).toInteger()
                              : -1;
}

// Request lines as the dev server counts them in requests(); the stream tests compare these counts
// before and after each step.
const QString configReads = QStringLiteral("GET /api/v1/me/config");
const QString locationReads = QStringLiteral("GET /api/v1/locations");
const QString streamOpenings = QStringLiteral("GET /api/v1/me/config/stream");

// Compact output keeps the fault body on one line and as small as the document allows.
QString compact(const QJsonObject &document)
{
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

} // namespace

class TestAccountConfig : public AccountTest {
    Q_OBJECT
private Q_SLOTS:
    void notModifiedWithoutDocumentAsksInFull();
    void answerWithoutEtagRemovesTheStoredOne();
    void invalidCachedDocumentDropsTheEtag();
    void mistypedDocumentIsNotAdopted_data();
    void mistypedDocumentIsNotAdopted();
    void oversizedDocumentIsRefused();
    void olderConfigAnswerNeverLandsLast();
    void streamReconnectScheduleAndEvents();
    void eventFloodJoinsOneRefreshBehindTheRunningOne();
    void overlongStreamLineEndsTheConnection();
    void streamReconnectRevalidatesOnce();
};

// A 304 is only meaningful against a held document, so without one the client must fetch the
// document in full.
void TestAccountConfig::notModifiedWithoutDocumentAsksInFull()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // A start without a cached document, but with an ETag left over.
    c.prefs.remove(QStringLiteral("korvan.account.config_cache"));
    // A quoted ETag with no document to match it, the state a crash between the two writes could
    // leave.
    c.prefs.setText(QStringLiteral("korvan.account.config_etag"), QStringLiteral("\"stale\""));
    // The Account is rebuilt so load() reads the preferences just edited; the settings lambda is
    // called at once to build the value passed in.
    c.account = std::make_unique<Account>(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer,
                                          &c.clock, [&] {
                                              AccountSettings s;
                                              s.defaultApiBaseUrl = m_server->base();
                                              s.network = &c.network;
                                              s.sessionFileDirectory = c.env.root();
                                              return s;
                                          }());
    QVERIFY(awaitTask(c.account->load()));
    // load() discarded the orphan ETag, since there is no document it could revalidate.
    QVERIFY(!c.account->config()->document());
    QVERIFY(!c.account->config()->etag());

    // The next single read answers 304 with an empty body.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 304, QString(""), 1));
    const int before = c.network.count(QStringLiteral("/v1/me/config"));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    // Two requests: the one answered 304 and a full read after it; the loop below checks neither
    // carried If-None-Match.
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config")) - before, 2);
    for (const auto &seen : c.network.matching(QStringLiteral("/v1/me/config")).mid(before))
        QVERIFY(!seen.request.hasRawHeader("If-None-Match"));
    QVERIFY(c.account->config()->document().has_value());
    QVERIFY(c.account->config()->loaded());

    // With a document held, the ETag is sent and a 304 keeps document and ETag.
    const auto etag = c.account->config()->etag();
    // The full read stored a fresh ETag alongside the document.
    QVERIFY(etag.has_value());
    QVERIFY(awaitTask(c.account->config()->refresh()));
    const auto last = c.network.matching(QStringLiteral("/v1/me/config")).last();
    // The last request revalidated with exactly the stored ETag bytes.
    QCOMPARE(last.request.rawHeader("If-None-Match"), etag->toUtf8());
    QCOMPARE(c.account->config()->etag(), etag);
}

void TestAccountConfig::answerWithoutEtagRemovesTheStoredOne()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // Sign-in stored an ETag, so its removal below is a real change.
    QVERIFY(c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    // The faulted 200 answer carries a document but no ETag, so the stored one no longer describes
    // what is held.
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 200,
                                QStringLiteral(R"({"nodes":[],"policy_disabled":true})")));
    QVERIFY(awaitTask(c.account->config()->refresh()));
    QCOMPARE(c.account->config()->document()->value(QStringLiteral("policy_disabled")).toBool(),
             true);
    QVERIFY(!c.account->config()->etag());
    QVERIFY(!c.prefs.contains(QStringLiteral("korvan.account.config_etag")));
    // The overlay callback got the policy switch true and an empty overlay list, as the document
    // has no policy_overlay.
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
    // A value with a sealed prefix whose contents do not open.
    const QString sealedGarbage = QStringLiteral("ks1:AAAA");
    // The good document in clear JSON, a copy that was never sealed.
    const QString clear = QString::fromUtf8(QJsonDocument(document).toJson());
    const Case cases[] = {{"not json", QStringLiteral("{nope")},
                          {"not an object", QStringLiteral("[1,2]")},
                          {"damaged seal", sealedGarbage},
                          {"clear copy", clear}};
    // Each case writes its cache text and an ETag, then starts a fresh Account on the same
    // preferences.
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
        // Only the clear copy is accepted: it is read as is, keeps its ETag and is rewritten
        // sealed.
        if (k.cache == clear) {
            // Read once and sealed in place.
            QCOMPARE(*again.config()->document(), document);
            QCOMPARE(again.config()->etagText(), QStringLiteral("\"e1\""));
            QVERIFY(
                DataSealer::isSealed(*c.prefs.text(QStringLiteral("korvan.account.config_cache"))));
        } else {
            // Every other case drops both, since an ETag without a readable document would only
            // earn 304s with nothing to keep.
            QVERIFY2(!again.config()->document(), k.name);
            QVERIFY2(!again.config()->etag(), k.name);
        }
    }
}

void TestAccountConfig::mistypedDocumentIsNotAdopted_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("line"); // what the log says
    QTest::addColumn<bool>("adopted"); // the rest of the document taken
    // Each refused row expects the whole answer rejected, the log line being the fixed prefix plus
    // the reason, and adopted false.
    const auto refused = [](const char *name, const char *path, const char *value,
                            const char *why) {
        QTest::newRow(name) << QString::fromLatin1(path) << QByteArray(value)
                            << QStringLiteral("[account] configuration refused, the previous "
                                              "one kept: ") +
                                   QString::fromUtf8(why)
                            << false;
    };
    refused("user id a number", "tunnel.user_id", "5", R"("tunnel.user_id" is not a text)");
    refused("psk a list", "tunnel.psk", "[]", R"("tunnel.psk" is not a text)");
    refused("tunnel a text", "tunnel", R"("abc")", R"("tunnel" is not an object)");
    // "-" removes the tunnel object altogether.
    refused("no tunnel", "tunnel", "-", "no tunnel credentials for its nodes");
    refused("nodes a text", "nodes", R"("abc")", R"("nodes" is not a list)");
    refused("nodes an object", "nodes", "{}", R"("nodes" is not a list)");
    refused("nodes of numbers", "nodes", "[1,2]", "no usable node");
    // "[*]" spoils every node's host, so no node is left to use and the whole answer is refused.
    refused("every host a number", "nodes[*].host", "5", "no usable node");
    refused("strategies an object", "strategies", "{}", R"("strategies" is not a list)");
    refused("bootstrap a text", "bootstrap", R"("x")", R"("bootstrap" is not an object)");
    refused("policy switch a text", "policy_disabled", R"("yes")",
            R"("policy_disabled" is not a boolean)");
    refused("overlay an object", "policy_overlay", "{}", R"("policy_overlay" is not a list)");
    refused("account id a number", "account_id", "7", R"("account_id" is not a text)");
    // Each skipped row spoils a single entry: that entry is logged and left out while the rest of
    // the document is adopted.
    const auto skipped = [](const char *name, const char *path, const char *value,
                            const char *what) {
        QTest::newRow(name)
            << QString::fromLatin1(path) << QByteArray(value)
            << QStringLiteral("[account] configuration %1 left out").arg(QString::fromUtf8(what))
            << true;
    };
    // Only node 0 is spoiled; the other nodes keep the document usable.
    skipped("one host a number", "nodes[0].host", "5", R"(node 0: "host" is not a text)");
    skipped("one host empty", "nodes[0].host", R"("")", R"(node 0: "host" is empty)");
    skipped("one hostname a boolean", "nodes[0].hostname", "true",
            R"(node 0: "hostname" is not a text)");
    skipped("one id a number", "nodes[0].id", "1", R"(node 0: "id" is not a text)");
    // A strategy whose node_id is not a text is left out alone, and the node list stays whole.
    skipped("one strategy without its node", "strategies[0].node_id", "3",
            R"(strategy 0: "node_id" is not a text)");
}

// A document of the wrong shape (a faulty deploy answers every client at once) never replaces
// the good one held and cached; a node of the wrong shape is left out alone. Each is logged.
void TestAccountConfig::mistypedDocumentIsNotAdopted()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, line);
    QFETCH(bool, adopted);
    Client c(m_server->base());
    QVERIFY(signIn(c));
    const QJsonObject good = *c.account->config()->document();
    // At least two nodes are needed so that leaving one out still leaves a usable document.
    QVERIFY(good.value(QStringLiteral("nodes")).toArray().size() >= 2);
    const QString cacheKey = QStringLiteral("korvan.account.config_cache");
    const std::optional<QString> cached = c.prefs.text(cacheKey);
    QVERIFY(cached);
    const QJsonObject bad = withField(good, path, value);
    // An unchanged document would prove nothing, so each row must really alter it.
    QVERIFY(bad != good);

    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 200, compact(bad)));
    // Captures what the client logs to stdout until finish(); clientLogFlush() first pushes out
    // lines still buffered.
    StdoutCapture out;
    QVERIFY(awaitTask(c.account->config()->refresh()));
    clientLogFlush();
    const QString text = QString::fromUtf8(out.finish());
    QVERIFY2(text.contains(line), qPrintable(text));

    const QJsonObject held = *c.account->config()->document();
    if (adopted) {
        QVERIFY(held != good);
        const qsizetype goodNodes = good.value(QStringLiteral("nodes")).toArray().size();
        const qsizetype heldNodes = held.value(QStringLiteral("nodes")).toArray().size();
        // With three good nodes, "nodes[0].host" leaves 2 held; "strategies[0].node_id" starts
        // with "s", so all 3 stay.
        QCOMPARE(heldNodes, path.startsWith(QLatin1String("nodes")) ? goodNodes - 1 : goodNodes);
    } else {
        QCOMPARE(held, good);
        // The sealed cache text is byte for byte the one from before, not merely equal in content.
        QCOMPARE(c.prefs.text(cacheKey), cached);
        // A fresh start reads the good copy.
        Account again(QStringList(), &c.prefs, &c.secure, &c.ids, &c.sealer, &c.clock, [&] {
            AccountSettings s;
            s.defaultApiBaseUrl = m_server->base();
            s.sessionFileDirectory = c.env.root();
            return s;
        }());
        QVERIFY(awaitTask(again.load()));
        QCOMPARE(*again.config()->document(), good);
    }
}

// A document past the body limit (shortened here: the dev server takes no fault that large) is
// refused before it is parsed; the one held and its cache stay.
void TestAccountConfig::oversizedDocumentIsRefused()
{
    // The body limit is cut to 64 * 1024 = 65536 bytes, the number the log line below names.
    Client c(m_server->base(), std::chrono::seconds(1), std::chrono::seconds(30),
             [](AccountSettings &s) { s.bodyLimits.bytes = 64 * 1024; });
    QVERIFY(signIn(c));
    const QJsonObject good = *c.account->config()->document();
    const QString cached = *c.prefs.text(QStringLiteral("korvan.account.config_cache"));
    QJsonObject huge = good;
    // A 300 * 1024 byte blob pushes the body well past 65536 bytes.
    huge.insert(QStringLiteral("bootstrap"),
                QJsonObject{{QStringLiteral("blob"), QString(300 * 1024, QLatin1Char('b'))}});
    m_server->fault(statusFault(QStringLiteral("/api/v1/me/config"), 200, compact(huge)));
    StdoutCapture out;
    QVERIFY(awaitTask(c.account->config()->refresh()));
    clientLogFlush();
    const QString text = QString::fromUtf8(out.finish());
    QVERIFY2(text.contains(QStringLiteral("[account] config_refresh failed: response body larger "
                                          "than 65536 bytes")),
             qPrintable(text.left(2000)));
    QCOMPARE(*c.account->config()->document(), good);
    QCOMPARE(*c.prefs.text(QStringLiteral("korvan.account.config_cache")), cached);
}

void TestAccountConfig::olderConfigAnswerNeverLandsLast()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    // Locations must be loaded before a country can be picked from them.
    QVERIFY(awaitTask(c.account->locations()->ensure(false)));
    const auto countries = *c.account->locations()->countries();
    QVERIFY(!countries.isEmpty());
    // The nodes of the "automatic" document, which the country's document must differ from.
    const QJsonValue automaticNodes =
        c.account->config()->document()->value(QStringLiteral("nodes"));

    // The refresh for "automatic" is slow; the user picks a country meanwhile.
    m_server->fault(delayFault(QStringLiteral("/api/v1/me/config"), 400));
    bool slowDone = false;
    // Calling the coroutine runs it up to its first co_await, so the slow refresh is already in
    // flight when the selection changes.
    auto slowCall = [&]() -> QCoro::Task<void> {
        co_await c.account->config()->refresh();
        slowDone = true;
    };
    auto slow = slowCall();
    LocationSelection chosen;
    chosen.country = countries.first().code;
    // Changing the selection starts another configuration read, one that carries the country.
    c.account->locations()->setSelection(chosen);
    QVERIFY(awaitTask(std::move(slow)));
    QVERIFY(slowDone);
    // Waits until the selection's read has gone out as well as the slow one.
    QTRY_VERIFY(c.network.count(QStringLiteral("/v1/me/config")) >= 2);

    const auto lastRequest = c.network.matching(QStringLiteral("/v1/me/config")).last();
    QCOMPARE(QUrlQuery(lastRequest.url).queryItemValue(QStringLiteral("country")), *chosen.country);
    QJsonObject expected;
    // The document the server gives for that country, fetched directly with the same access token.
    QCOMPARE(m_server->call("GET", QStringLiteral("/v1/me/config?country=") + *chosen.country, {},
                            c.account->session()->tokens()->accessToken, &expected),
             200);
    // The documents carry their issue time: compare what the selection decides.
    const QString nodes = QStringLiteral("nodes");
    // Without a difference the check below could not tell which answer landed last.
    QVERIFY(expected.value(nodes) != automaticNodes);
    // The newer answer may still be on its way; a stale one landing last would never match.
    QTRY_COMPARE_WITH_TIMEOUT(c.account->config()->document()->value(nodes), expected.value(nodes),
                              5000);
}

void TestAccountConfig::streamReconnectScheduleAndEvents()
{
    using namespace std::chrono_literals;
    // Stream reconnects wait from 10 ms doubling up to 80 ms, as the waits below show.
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
    // The wait doubles from 10 to the 80 ms cap and then stays there: 10, 20, 40, 80 and four more
    // of 80.
    QCOMPARE(waits, (QList<qint64>{10, 20, 40, 80, 80, 80, 80, 80}));

    // The ninth opening stays; a configuration change arrives as an event.
    QTRY_VERIFY_WITH_TIMEOUT(c.account->config()->streamOpen(), 5000);
    // Each reopening revalidated the document: a refresh now ends after those.
    QVERIFY(awaitTask(c.account->config()->refresh()));
    // Only the event can bring the bumped document: nothing else asks for one meanwhile.
    const QString before = c.account->config()->etagText();
    // The dev server's admin call changes the account's document and answers 204.
    QCOMPARE(m_server->admin("POST", QStringLiteral("/accounts/%1/config/bump")
                                         .arg(c.account->profile()->me()->accountId)),
             204);
    QTRY_VERIFY_WITH_TIMEOUT(c.account->config()->etagText() != before, 5000);
    // A stream that has delivered an event starts the backoff over at its first wait.
    QCOMPARE(c.account->config()->streamBackoffMs(), 10);
    const auto streams = c.network.matching(QStringLiteral("/v1/me/config/stream"));
    // The stream is asked for as server-sent events.
    QCOMPARE(streams.last().request.rawHeader("Accept"), QByteArray("text/event-stream"));

    c.account->config()->stopStream();
    QVERIFY(!c.account->config()->streamActive());
    const int opened = c.network.count(QStringLiteral("/v1/me/config/stream"));
    // The cancelled stream's last signals run; none of them schedules another opening.
    QCoreApplication::processEvents();
    QVERIFY(!c.account->config()->streamRetryPending());
    QCOMPARE(c.network.count(QStringLiteral("/v1/me/config/stream")), opened);
}

void TestAccountConfig::eventFloodJoinsOneRefreshBehindTheRunningOne()
{
    Client c(m_server->base());
    QVERIFY(signIn(c));
    AccountConfig *config = c.account->config();
    // Sign-in left a document with a positive revision, the base for counting the events.
    const qint64 before = revisionOf(config);
    QVERIFY(before > 0);
    QList<qint64> landed;
    // Records the revision of each document that lands, in order.
    connect(config, &AccountConfig::documentChanged, config,
            [&] { landed.append(revisionOf(config)); });
    // Clears the server's counts so only reads caused by the flood are counted.
    m_server->resetRequests();
    // Each event follows a change of the document; the first refresh reads the document of the
    // first event while the other 1,999 arrive.
    const int flood = 2000;
    m_server->streamBurst(c.account->profile()->me()->accountId, flood, true);
    config->startStream();
    // Each event stands for a change of one revision, so the last document is before + 2000.
    QTRY_COMPARE_WITH_TIMEOUT(revisionOf(config), before + flood, 30000);
    const int reads = m_server->requests(configReads);
    // Events arriving while a read runs collapse into one refresh queued behind it, so 2000 events
    // cost 2 or 3 reads rather than one each.
    QVERIFY2(
        reads >= 2 && reads <= 3,
        qPrintable(QStringLiteral("%1 configuration reads for %2 events").arg(reads).arg(flood)));
    // The first read saw only the first event's change; the last document reflects all 2000.
    QCOMPARE(landed.first(), before + 1);
    QCOMPARE(landed.last(), before + flood);
    config->stopStream();
}

void TestAccountConfig::overlongStreamLineEndsTheConnection()
{
    using namespace std::chrono_literals;
    Client c(m_server->base(), 10ms, 80ms);
    QVERIFY(signIn(c));
    AccountConfig *config = c.account->config();
    // An 8 MiB line that never ends: nothing may wait for its end.
    m_server->streamBurst(c.account->profile()->me()->accountId, 0, false, 8 * 1024 * 1024);
    QSignalSpy retries(config, &AccountConfig::streamRetryScheduled);
    StdoutCapture out;
    config->startStream();
    QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 1, 10000);
    // The over-long line ends the connection, and the one retry waits the first 10 ms.
    QCOMPARE(retries.first().at(0).toLongLong(), 10);
    // The next opening stays.
    QTRY_COMPARE_WITH_TIMEOUT(c.network.count(QStringLiteral("/v1/me/config/stream")), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(config->streamActive(), 5000);
    // No further retry was scheduled once the second stream stayed.
    QCOMPARE(retries.size(), 1);
    clientLogFlush();
    const QString text = QString::fromUtf8(out.finish());
    QVERIFY2(text.contains(QStringLiteral("[account] configuration event stream failed: a line "
                                          "longer than 65536 bytes")),
             qPrintable(text.left(2000)));
    config->stopStream();
}

void TestAccountConfig::streamReconnectRevalidatesOnce()
{
    using namespace std::chrono_literals;
    Client c(m_server->base(), 10ms, 80ms);
    QVERIFY(signIn(c));
    // Waits until sign-in's location read is done so it is not counted after the reset below.
    QTRY_VERIFY(c.account->locations()->hasCountries());
    AccountConfig *config = c.account->config();
    const QString account = c.account->profile()->me()->accountId;
    // True when the admin call answers 204 and the changed document then arrives within 5000 ms,
    // which only the event can bring.
    const auto bumped = [&] {
        const QString etag = config->etagText();
        if (m_server->admin("POST", QStringLiteral("/accounts/%1/config/bump").arg(account)) != 204)
            return false;
        // Only the event can bring the bumped document.
        return QTest::qWaitFor([&] { return config->etagText() != etag; }, 5000);
    };
    m_server->resetRequests();

    // The first connect: sign-in has just fetched both, so nothing more is read.
    config->startStream();
    // The server saw exactly one stream opening after the reset.
    QTRY_COMPARE(m_server->requests(streamOpenings), 1);
    QVERIFY(bumped());
    // The single configuration read is the one the event caused; the first connect read nothing.
    QCOMPARE(m_server->requests(configReads), 1);
    QCOMPARE(m_server->requests(locationReads), 0);

    // The server ends the stream; events it sent meanwhile would be lost: both are read again.
    const QString etag = config->etagText();
    // The server ends the open stream.
    m_server->streamBurst(account, 0, false, 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(streamOpenings), 2, 5000);
    // The reopening brings exactly one configuration read and one location read, rather than none
    // or one per retry.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(configReads), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(locationReads), 1, 5000);
    const auto revalidation = c.network.matching(QStringLiteral("/v1/me/config")).last();
    // The revalidation sends the ETag held before the stream ended.
    QCOMPARE(QString::fromUtf8(revalidation.request.rawHeader("If-None-Match")), etag);
    QVERIFY(bumped());
    // The second bump costs one read more, and no extra location read or stream opening.
    QCOMPARE(m_server->requests(configReads), 3);
    QCOMPARE(m_server->requests(locationReads), 1);
    QCOMPARE(m_server->requests(streamOpenings), 2);
    config->stopStream();
}

// Runs the tests with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestAccountConfig)
#include "tst_accountconfig.moc"
