// Session storage, its migrations from clear copies, and the device identity.
#include "account/accountservice.h"
#include "account/apierrors.h"
#include "account/configeventstream.h"
#include "account/deviceidservice.h"
#include "account/sessionstore.h"
#include "platform/clientlog.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/filedamage.h"
#include "support/manualclock.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using TestSupport::awaitTask;

namespace {
// Tests for the account layer. The SessionStore tests cover writing the three session keys to
// secure storage, moving clear copies out of the preferences or session.json, setting aside a
// damaged session file, and clearing storage at sign-out. The DeviceIdService tests cover choosing
// and keeping a device id. Further checks cover the line splitter in ConfigEventStream, path and
// query building in AccountService, and strict JSON decoding of wire records. Each coroutine call
// runs to completion through awaitTask, and its result is checked as an optional, so an empty
// result means the task gave no value.
const QString accessKey = QString::fromLatin1(SessionStore::accessKey);
const QString refreshKey = QString::fromLatin1(SessionStore::refreshKey);
const QString expiresKey = QString::fromLatin1(SessionStore::expiresKey);

// Fails deletes of one key only, and records every delete it was asked for.
class OneKeyFails : public MemorySecureStorage {
public:
    // Key whose delete is refused, with status text; all other keys are deleted normally.
    QString failing;
    // Every key passed to remove, in call order, including the refused one, so a test can see
    // which deletes were attempted.
    QStringList asked;
    QCoro::Task<SecureStatus> remove(QString key) override
    {
        asked.append(key);
        // A refusal returns before the base store is touched, so the refused entry stays in
        // storage.
        if (key == failing)
            co_return SecureStatus{false, {QStringLiteral("denied"), QStringLiteral("no")}};
        SecureStatus s = co_await MemorySecureStorage::remove(key);
        co_return s;
    }
};
} // namespace

// QtTest fixture: each private slot is one test, and each slot with a matching _data slot runs
// once per row of that table.
class TestSessionStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storesThreeKeysWithExpiryText();
    void migratesClearCopies_data();
    void migratesClearCopies();
    void damagedSessionFileIsSetAside_data();
    void damagedSessionFileIsSetAside();
    void everyDeleteIsTried();
    void deviceIdentity_data();
    void deviceIdentity();
    void storedIdKeptWhenItsReadFails();
    void concurrentResolutionsShareOne();
    void uuidIsVersion4();
    void eventLines_data();
    void eventLines();
    void pathAndQueryEncoding();
    void wireRecords();
    void wireNumbersBeyond64Bits_data();
    void wireNumbersBeyond64Bits();
};

void TestSessionStore::storesThreeKeysWithExpiryText()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    MemorySecureStorage secure;
    ManualClock clock;
    SessionStore store(&secure, &prefs, SessionFileStore(env.root()), &clock);
    // The 89 ms part checks that milliseconds survive the round trip and are written with three
    // digits.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    QVERIFY(awaitTask(store.storeSession(Session{QStringLiteral("a"), QStringLiteral("r"), when})));
    // The expiry is written as local ISO text with milliseconds, so 89 ms becomes ".089".
    QCOMPARE(secure.entries().value(expiresKey), QStringLiteral("2026-03-04T05:06:07.089"));
    const auto back = awaitTask(store.readStoredSession());
    QCOMPARE(back->value().expiresAt, when);

    // A malformed expiry counts as 900 s from now.
    secure.setEntry(expiresKey, QStringLiteral("soon"));
    const auto lenient = awaitTask(store.readStoredSession());
    QCOMPARE(lenient->value().expiresAt, clock.now().addSecs(900));

    // With writes failing, storeSession reports the failure by throwing, while tryStoreSession
    // turns the same failure into a false result.
    secure.setFailWrites(true);
    QVERIFY_THROWS_EXCEPTION(SecureStorageException,
                             awaitTask(store.storeSession(Session{QStringLiteral("b"), {}, when})));
    QCOMPARE(*awaitTask(store.tryStoreSession(Session{QStringLiteral("b"), {}, when})), false);
}

void TestSessionStore::migratesClearCopies_data()
{
    // Rows cross the two clear sources with a secure store that accepts or refuses writes, giving
    // four cases.
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("secureFails");
    QTest::newRow("preferences") << "prefs" << false;
    QTest::newRow("session.json") << "file" << false;
    QTest::newRow("preferences, secure store failing") << "prefs" << true;
    QTest::newRow("session.json, secure store failing") << "file" << true;
}

void TestSessionStore::migratesClearCopies()
{
    QFETCH(QString, source);
    QFETCH(bool, secureFails);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    MemorySecureStorage secure;
    ManualClock clock;
    SessionFileStore file(env.root());
    SessionStore store(&secure, &prefs, file, &clock);
    // Seeds exactly one clear source per row: the three keys in the preferences, or a JSON object
    // in session.json with the same values.
    if (source == QLatin1String("prefs")) {
        prefs.setText(accessKey, QStringLiteral("clear-a"));
        prefs.setText(refreshKey, QStringLiteral("clear-r"));
        prefs.setText(expiresKey, QStringLiteral("2026-01-15T12:30:00.000"));
    } else {
        QFile f(file.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"access":"clear-a","refresh":"clear-r","expires":"2026-01-15T12:30:00.000"})");
    }
    // Writes are made to fail only after seeding, so the clear copies are in place and only the
    // move into secure storage can fail.
    secure.setFailWrites(secureFails);

    // The read must return the clear values whether or not the move succeeds.
    const auto read = awaitTask(store.readStoredSession());
    QVERIFY(read && read->has_value());
    QCOMPARE(read->value().accessToken, QStringLiteral("clear-a"));
    QCOMPARE(read->value().refreshToken, QStringLiteral("clear-r"));
    QCOMPARE(read->value().expiresAt, QDateTime(QDate(2026, 1, 15), QTime(12, 30)));

    // Only the access key of the preferences and the file's existence are checked here; the other
    // preference keys are checked in the success branch.
    const bool clearLeft = prefs.contains(accessKey) || QFile::exists(file.path());
    if (secureFails) {
        // The copies stay until they could be moved; the start goes on.
        QVERIFY(clearLeft);
        QVERIFY(secure.entries().isEmpty());
    } else {
        QVERIFY(!clearLeft);
        QVERIFY(!prefs.contains(refreshKey) && !prefs.contains(expiresKey));
        QCOMPARE(secure.entries().value(refreshKey), QStringLiteral("clear-r"));
    }
}

void TestSessionStore::damagedSessionFileIsSetAside_data()
{
    QTest::addColumn<QString>("damage");
    // One row per kind of damage that TestSupport::damageFile can apply.
    for (const QString &damage : TestSupport::fileDamages)
        QTest::newRow(qPrintable(damage)) << damage;
}

// A clear copy that does not read back is no session: set aside and logged, and gone with the
// other clear copies at sign-out, since what is left of it may hold a token.
void TestSessionStore::damagedSessionFileIsSetAside()
{
    QFETCH(QString, damage);
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    MemorySecureStorage secure;
    SessionFileStore file(env.root());
    SessionStore store(&secure, &prefs, file);
    {
        QFile f(file.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"access":"clear-a","refresh":"clear-r","expires":"2026-01-15T12:30:00.000"})");
    }
    QVERIFY(TestSupport::damageFile(file.path(), damage));
    // Flushing before taking the size makes the offset cover everything logged so far, so the
    // later slice holds only lines written by this read.
    clientLogFlush();
    const qsizetype logStart = QFileInfo(*clientLogPath()).size();

    const auto read = awaitTask(store.readStoredSession());
    QVERIFY(read && !read->has_value());
    // The damaged file is renamed to its path plus ".bad" rather than deleted.
    const QString aside = file.path() + QStringLiteral(".bad");
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!QFileInfo::exists(file.path()));
    clientLogFlush();
    QFile log(*clientLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray written = log.readAll().mid(logStart);
    // The log must name the set-aside path, checked only in the bytes written after logStart.
    QVERIFY2(written.contains(QStringLiteral("moved to %1").arg(aside).toUtf8()), written);

    // clearStored also removes the ".bad" copy, not only the live session file.
    QVERIFY(awaitTask(store.clearStored()));
    QVERIFY(!QFileInfo::exists(aside));
}

void TestSessionStore::everyDeleteIsTried()
{
    TestEnvironment env;
    Preferences prefs(env.preferencesFile());
    OneKeyFails secure;
    SessionStore store(&secure, &prefs, SessionFileStore(env.root()));
    QVERIFY(awaitTask(store.storeSession(
        Session{QStringLiteral("a"), QStringLiteral("r"), QDateTime::currentDateTime()})));
    // The failure is switched on after storing, so all three keys exist when the clear starts.
    secure.failing = accessKey;
    QVERIFY(awaitTask(store.clearStored()));
    // Even though the access key is refused first, the refresh and expiry deletes are still asked
    // for, in this order.
    QCOMPARE(secure.asked, (QStringList{accessKey, refreshKey, expiresKey}));
    QVERIFY(!secure.entries().contains(refreshKey));
    QVERIFY(!secure.entries().contains(expiresKey));
}

void TestSessionStore::deviceIdentity_data()
{
    // An empty machineId means the source reports no hardware id, which must lead to a cookie id.
    QTest::addColumn<QString>("machineId");
    QTest::addColumn<bool>("writesFail");
    QTest::addColumn<QString>("kind");
    QTest::newRow("machine id") << "MID-1" << false << "machine_guid";
    QTest::newRow("cookie") << "" << false << "cookie";
    QTest::newRow("cookie, storage failing") << "" << true << "cookie";
}

void TestSessionStore::deviceIdentity()
{
    QFETCH(QString, machineId);
    QFETCH(bool, writesFail);
    QFETCH(QString, kind);
    MemorySecureStorage secure;
    secure.setFailWrites(writesFail);
    DeviceInfoSource source;
    // The lambda captures a copy of the row value and maps an empty string to std::nullopt.
    source.hardwareId = [machineId] {
        return machineId.isEmpty() ? std::nullopt : std::optional<QString>(machineId);
    };
    source.productName = [] {
        return QStringLiteral("  Windows 11 Pro ");
    };
    // A name made only of spaces must count as empty and be dropped from the JSON fields.
    source.computerName = [] {
        return QStringLiteral("   ");
    };
    source.appVersion = [] {
        return QStringLiteral("0.1.32");
    };

    // Two services over one storage act as two process starts; the second can only match the first
    // through what was stored.
    DeviceIdService first(&secure, source);
    const auto a = *awaitTask(first.get());
    DeviceIdService nextStart(&secure, source);
    const auto b = *awaitTask(nextStart.get());
    QCOMPARE(a.hwIdKind, kind);
    QCOMPARE(a.osVersion, QStringLiteral("Windows 11 Pro"));
    // An empty computer name is left out of the body.
    const TextFields json = a.toJson();
    QStringList keys;
    for (const auto &f : json)
        keys.append(f.first);
    // Field order is part of the check: device_id, platform, hw_id_kind, os_version and
    // app_version, with no computer-name field.
    QCOMPARE(keys, (QStringList{QStringLiteral("device_id"), QStringLiteral("platform"),
                                QStringLiteral("hw_id_kind"), QStringLiteral("os_version"),
                                QStringLiteral("app_version")}));
    if (kind == QLatin1String("machine_guid"))
        QCOMPARE(a.deviceId, machineId);
    // Reused on the next start, unless it could not be stored.
    QCOMPARE(a.deviceId == b.deviceId, !writesFail);
}

// A read that failed (or ran out of time) does not mean the id is gone: this process uses a new
// one, the stored one stays for the next start.
void TestSessionStore::storedIdKeptWhenItsReadFails()
{
    // The id is preset under the cookie key, and reads are then made to fail, so the stored value
    // exists but cannot be seen.
    const QString key = QString::fromLatin1(DeviceIdService::cookieKey);
    const QString stored = QStringLiteral("7f3c2a10-0000-4000-8000-000000000001");
    MemorySecureStorage secure;
    secure.setEntry(key, stored);
    secure.setFailReads(true);
    // An empty DeviceInfoSource gives no hardware id, so the service must fall back to a cookie.
    DeviceIdService failing(&secure, DeviceInfoSource{});
    const auto a = awaitTask(failing.get());
    QCOMPARE(a->hwIdKind, QStringLiteral("cookie"));
    // A failed read must not reuse the stored id or overwrite it: the entry still holds the preset
    // value.
    QVERIFY(a->deviceId != stored);
    QCOMPARE(secure.entries().value(key), stored);

    // With reads working again, a new service finds the preset id and returns it unchanged.
    secure.setFailReads(false);
    DeviceIdService nextStart(&secure, DeviceInfoSource{});
    QCOMPARE(awaitTask(nextStart.get())->deviceId, stored);
}

void TestSessionStore::concurrentResolutionsShareOne()
{
    MemorySecureStorage secure;
    int reads = 0;
    DeviceInfoSource source;
    // Counts calls to the hardware-id source; returning no value forces the cookie path, which
    // writes once to storage.
    source.hardwareId = [&reads] {
        ++reads;
        return std::optional<QString>();
    };
    DeviceIdService service(&secure, source);
    // Both tasks are created before either is awaited, so they overlap.
    auto one = service.get();
    auto two = service.get();
    const auto a = awaitTask(std::move(one));
    const auto b = awaitTask(std::move(two));
    QCOMPARE(*a, *b);
    // One hardware read and one stored entry show that the second call shared the first resolution
    // and did not start its own.
    QCOMPARE(reads, 1);
    QCOMPARE(secure.entries().size(), 1);
}

void TestSessionStore::uuidIsVersion4()
{
    // Version 4 layout: the third group starts with 4, and the fourth group starts with 8, 9, a or
    // b for the variant bits.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 64; ++i) {
        const QString id = DeviceIdService::newUuidV4();
        QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
        seen.insert(id);
    }
    // 64 distinct ids out of 64 calls show the ids are not constant or repeating within the run.
    QCOMPARE(seen.size(), 64);
}

void TestSessionStore::eventLines_data()
{
    using Fault = ConfigEventStream::Fault;
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("fault");
    using L = QList<QByteArray>;
    // Faults go into the table as int so the column type needs no enum metatype registration.
    const int none = int(Fault::None);
    const int tooLong = int(Fault::LineTooLong);
    QTest::newRow("names trimmed") << L{"event: config_changed\ndata: {}\n\n"} << qsizetype(1024)
                                   << QStringList{QStringLiteral("config_changed")} << none;
    // "event:" with nothing after it still yields one event with an empty name, and a CRLF ending
    // counts as one line end.
    QTest::newRow("empty name") << L{"event:\r\n"} << qsizetype(1024) << QStringList{QString()}
                                << none;
    // Only "event:" lines produce names; data, comment and id lines yield nothing, even when the
    // data text contains "event:".
    QTest::newRow("data ignored") << L{"data: event: x\n: comment\nid: 3\n"} << qsizetype(1024)
                                  << QStringList{} << none;
    // A lone CR ends a line, a line split across chunks is joined, and the final unterminated
    // "event: b" is still taken because its chunk is the last one.
    QTest::newRow("split across chunks, CR endings")
        << L{"ev", "ent: a\rev", "ent: b"} << qsizetype(1024)
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << none;
    // A UTF-8 sequence split between two chunks must decode as one text once the line is complete.
    QTest::newRow("utf-8 split in a chunk")
        << L{"event: \xc3", "\xa9t\xc3\xa9\n"} << qsizetype(1024)
        << QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9")} << none;
    QTest::newRow("malformed utf-8")
        << L{"event: \xff\n"} << qsizetype(1024) << QStringList{} << int(Fault::NotUtf8);
    // "event: abcde" is 12 bytes; its line end does not count.
    QTest::newRow("a line at the limit")
        << L{"event: abcde\r\n"} << qsizetype(12) << QStringList{QStringLiteral("abcde")} << none;
    // "event: abcde" is 12 bytes, one over the limit of 11, so the line is refused and no event is
    // yielded.
    QTest::newRow("one byte over")
        << L{"event: abcde\n"} << qsizetype(11) << QStringList{} << tooLong;
    // The pending bytes reach 10 ("data: " is 6 plus "xxxx" is 4) before any line end, which is
    // over 8, so the fault comes before the last chunk.
    QTest::newRow("over across chunks, before any line end")
        << L{"data: ", "xxxx", "xxxx\n"} << qsizetype(8) << QStringList{} << tooLong;
    // "event: a" fits, but the trailing "event: bcdefghijk" is 17 bytes against 16 and has no line
    // end, so the last-chunk handling must still apply the limit.
    QTest::newRow("over in the last piece at the end")
        << L{"event: a\nevent: bcdefghijk"} << qsizetype(16) << QStringList{QStringLiteral("a")}
        << tooLong;
    // The data line is 70 bytes against 16, yet events "a" and "b" from earlier lines stay in the
    // output.
    QTest::newRow("the events before a long line are kept")
        << L{"event: a\nevent: b\n", "data: " + QByteArray(64, 'x')} << qsizetype(16)
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << tooLong;
    // "event: abcdefgh" is exactly 15 bytes, so a line at the limit must not disturb the lines
    // after it.
    QTest::newRow("short lines after one at the limit")
        << L{"event: abcdefgh\n", "event: c\n"} << qsizetype(15)
        << QStringList{QStringLiteral("abcdefgh"), QStringLiteral("c")} << none;
}

void TestSessionStore::eventLines()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, events);
    QFETCH(int, fault);
    // Carries the unfinished line between calls, as a caller feeding network chunks would.
    QByteArray pending;
    QStringList got;
    auto found = ConfigEventStream::Fault::None;
    // Feeding stops at the first fault, so later chunks are never seen.
    for (int i = 0; i < chunks.size() && found == ConfigEventStream::Fault::None; ++i) {
        // The last-chunk flag tells takeEvents to treat leftover bytes as a final line instead of
        // keeping them pending.
        found = ConfigEventStream::takeEvents(pending, chunks.at(i), i == chunks.size() - 1, limit,
                                              got);
        // After each call, the carried bytes must never exceed the limit, whether or not a fault
        // was reported.
        QVERIFY(pending.size() <= limit);
    }
    QCOMPARE(int(found), fault);
    QCOMPARE(got, events);
}

void TestSessionStore::pathAndQueryEncoding()
{
    // Each id holds a character that would change the path if left raw; "%2F" checks that '%'
    // itself is escaped so decoding gives back the literal text.
    for (const QString &id : {QStringLiteral("a/b"), QStringLiteral("x?y#z"), QStringLiteral("..."),
                              QStringLiteral("%2F"), QStringLiteral("../x")}) {
        const QByteArray segment = AccountService::pathSegment(id);
        QVERIFY2(!segment.contains('/') && !segment.contains('?') && !segment.contains('#'),
                 segment.constData());
        // Percent-decoding the segment must give back the exact id, so nothing is dropped or
        // changed.
        QCOMPARE(QUrl::fromPercentEncoding(segment), id);
    }
    // No spelling of these survives URL normalisation: they are refused.
    for (const QString &id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        try {
            const QByteArray segment = AccountService::pathSegment(id);
            QFAIL(segment.constData());
        } catch (const ApiException &e) {
            QCOMPARE(e.message(), QStringLiteral("invalid_id"));
        }
    }
    // No extra headers are passed; only URL building is checked, and no request is sent.
    AccountService service(QStringLiteral("https://api.example/api"), {});
    QCOMPARE(service.configUrl(LocationSelection()).toString(),
             QStringLiteral("https://api.example/api/v1/me/config"));
    LocationSelection only;
    only.country = QStringLiteral("de");
    // An unset selection adds no query, and a single country adds only that key.
    QCOMPARE(service.configUrl(only).query(QUrl::FullyEncoded), QStringLiteral("country=de"));
    LocationSelection full = only;
    full.city = QStringLiteral("Frankfurt am Main");
    full.server = QStringLiteral("s&1");
    full.entryCountry = QStringLiteral("nl");
    full.entryCity = QString(); // present but empty: not sent
    // Keys follow a fixed order, spaces become %20, and '&' inside a value becomes %26 so it
    // cannot split a pair.
    QCOMPARE(
        service.configUrl(full).query(QUrl::FullyEncoded),
        QStringLiteral("country=de&city=Frankfurt%20am%20Main&server_id=s%261&entry_country=nl"));
}

void TestSessionStore::wireNumbersBeyond64Bits_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    const QString me = QStringLiteral("me");
    const QString usage = QStringLiteral("usage");
    const QString referrals = QStringLiteral("referrals");
    QTest::newRow("integer 1e300")
        << me << QByteArray(R"({"account_id":"a","device_count":1e300})");
    QTest::newRow("integer -1e300")
        << me << QByteArray(R"({"account_id":"a","device_count":-1e300})");
    // 2^63 is one above the largest qint64, so it must fail even though it is a plain integer
    // literal.
    QTest::newRow("integer 2^63")
        << me << QByteArray(R"({"account_id":"a","device_count":9223372036854775808})");
    QTest::newRow("number 1e300") << usage << QByteArray(R"({"total_bytes":1e300})");
    QTest::newRow("number -1e300") << usage << QByteArray(R"({"quota_remaining":-1e300})");
    // Each record type is checked with an out-of-range value in one of its own numeric fields.
    QTest::newRow("number 2e38") << referrals << QByteArray(R"({"invited_count":2e38})");
}

// A number no 64-bit integer holds is refused like a wrong type, never cast.
void TestSessionStore::wireNumbersBeyond64Bits()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    const QJsonObject o = decodeObject(json);
    // Picks the decoder by record name; results are discarded because only the throw matters.
    const auto read = [&] {
        if (record == QLatin1String("me"))
            (void)MeResponse::fromJson(o);
        else if (record == QLatin1String("usage"))
            (void)UsageReport::fromJson(o);
        else
            (void)ReferralsInfo::fromJson(o);
    };
    QVERIFY_THROWS_EXCEPTION(DecodeError, read());
}

void TestSessionStore::wireRecords()
{
    const auto object = [](const char *json) {
        return decodeObject(QByteArray(json));
    };
    // Defaults.
    const MeResponse me = MeResponse::fromJson(object(R"({"account_id":"a"})"));
    QCOMPARE(me.plan, QStringLiteral("free"));
    // An absent quota reads as -1 and an absent plan as an empty string, unlike the "free" default
    // for MeResponse.
    QCOMPARE(UsageReport::fromJson(object("{}")).quotaRemaining, -1);
    QCOMPARE(UsageReport::fromJson(object("{}")).plan, QString());
    // Integer versus number.
    QVERIFY_THROWS_EXCEPTION(
        DecodeError, MeResponse::fromJson(object(R"({"account_id":"a","device_count":1.5})")));
    // Referral counts are looser than MeResponse counts: 2.9 is accepted and truncated to 2, while
    // 1.5 for device_count above throws.
    QCOMPARE(ReferralsInfo::fromJson(object(R"({"invited_count":2.9,"invited":[1,{"email":"e"}]})"))
                 .invitedCount,
             2);
    // The non-object element 1 is skipped, so only the object with an email is counted.
    QCOMPARE(ReferralsInfo::fromJson(object(R"({"invited":[1,{"email":"e"}]})")).invited.size(), 1);
    // Text typed strictly.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             MeResponse::fromJson(object(R"({"account_id":"a","email":3})")));
    // A null list reads as empty; a wrongly typed element fails the whole list.
    const auto countries = readObjectList<LocationCountry>(
        object(R"({"countries":[{"code":"de","cities":null}]})"), "countries");
    QCOMPARE(countries.size(), 1);
    QVERIFY(countries.first().cities.isEmpty());
    // The decode error of one device element is thrown out of the whole readObjectList call rather
    // than dropping that element.
    QVERIFY_THROWS_EXCEPTION(
        DecodeError,
        readObjectList<TunnelDevice>(
            object(R"({"devices":[{"id":"d","created_at":"2026-01-01T00:00:00Z"}]})"), "devices"));
    // Strict and lenient dates.
    QVERIFY_THROWS_EXCEPTION(
        FormatError,
        DeviceSession::fromJson(
            object(R"({"id":"s","created_at":"yesterday","expires_at":"2026-01-01T00:00:00Z"})")));
    // ReferredUser accepts an unreadable date as absent, while DeviceSession above throws
    // FormatError for the same text.
    QVERIFY(!ReferredUser::fromJson(object(R"({"created_at":"yesterday"})")).createdAt);
    // Validated-only keys are still type-checked.
    QVERIFY_THROWS_EXCEPTION(DecodeError,
                             LocationServer::fromJson(object(R"({"dedicated":"yes"})")));
    // A fractional value stays fractional here, since discountPct is read as a real number.
    QCOMPARE(ReferralPreview::fromJson(object(R"({"discount_pct":12.5})")).discountPct, 12.5);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSessionStore)
#include "tst_sessionstore.moc"
