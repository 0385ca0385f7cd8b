// The core's statistics through the bridge: their conversion and the polling stream.
#include "bridgefixture.h"

#include <QSignalSpy>

namespace {

const char validStats[] = R"({"bytes_up":1200,"bytes_down":3400,"connected":true,)"
                          R"("conn_state":"connected","kill_switch":true,)"
                          R"("kill_switch_armed":false,"kill_switch_error":"no rights",)"
                          R"("transport":"tls","active_streams":2,"connection_count":3,)"
                          R"("uptime_seconds":61,"active_strategy":"direct",)"
                          R"("strategy_switches":0})";

} // namespace

class TestStatsStream : public BridgeTest {
    Q_OBJECT
private Q_SLOTS:
    void statsConversion_data();
    void statsConversion();
    void statsStreamPollsOnlyWhileListened();
    void statsStreamDropsInvalidSnapshots();
    void statsStreamReportsFailuresOnce();
};

void TestStatsStream::statsConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty object") << "{}" << false;
    QTest::newRow("empty text") << "" << false;
    QTest::newRow("not JSON") << "bytes_up=5" << false;
    QTest::newRow("not an object") << "[1,2]" << false;
    QTest::newRow("every key") << validStats << true;
    QTest::newRow("nulls where allowed")
        << R"({"bytes_up":1,"kill_switch_error":null,"transport":null,"active_strategy":null})"
        << true;
    QTest::newRow("uptime as text") << R"({"bytes_up":1,"uptime_seconds":"61"})" << false;
    QTest::newRow("streams as fraction") << R"({"bytes_up":1,"active_streams":1.5})" << false;
    QTest::newRow("switches as boolean") << R"({"bytes_up":1,"strategy_switches":true})" << false;
    QTest::newRow("strategy as number") << R"({"bytes_up":1,"active_strategy":3})" << false;
    QTest::newRow("bytes as text") << R"({"bytes_up":"1"})" << false;
    QTest::newRow("connected as number") << R"({"connected":1})" << false;
    QTest::newRow("state as null") << R"({"conn_state":null})" << false;
    QTest::newRow("error as boolean") << R"({"kill_switch_error":false})" << false;
}

void TestStatsStream::statsConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    setFaults({{"stats_override", text}});
    KORVAN_AWAIT(reading, bridge().readStats());
    // Nothing to report ("", "{}") is a success without a snapshot; a bad answer a failure.
    QCOMPARE(reading.ok(), valid || text.isEmpty() || text == QLatin1String("{}"));
    const std::optional<TunnelStats> stats = reading.value.value_or(std::nullopt);
    QCOMPARE(stats.has_value(), valid);
    if (!valid)
        return;
    const bool full = text == QLatin1String(validStats);
    QCOMPARE(stats->bytesUp, qint64(full ? 1200 : 1));
    QCOMPARE(stats->bytesDown, qint64(full ? 3400 : 0));
    QCOMPARE(stats->connected, full);
    QCOMPARE(stats->connState, full ? "connected" : "disconnected");
    QCOMPARE(stats->killSwitch, full);
    QCOMPARE(stats->killSwitchArmed, false);
    QCOMPARE(stats->killSwitchError, full ? "no rights" : "");
    QCOMPARE(stats->transport, full ? "tls" : "");
}

void TestStatsStream::statsStreamPollsOnlyWhileListened()
{
    setFaults({{"stats_override", validStats}});
    TunnelStatsStream *stream = bridge().statsStream();
    QCOMPARE(bridge().statsStream(), stream);
    QVERIFY(!stream->isPolling());

    QList<TunnelStats> got;
    QObject first;
    const auto connection = connect(stream, &TunnelStatsStream::snapshot, &first,
                                    [&got](const TunnelStats &s) { got.append(s); });
    QVERIFY(stream->isPolling());
    QTRY_VERIFY(got.size() >= 2);
    QCOMPARE(got.first().bytesDown, qint64(3400));

    auto second = std::make_unique<QObject>();
    connect(stream, &TunnelStatsStream::snapshot, second.get(), [] {});
    disconnect(connection);
    QVERIFY2(stream->isPolling(), "one listener is left");
    // A listener that is destroyed stops the polling too.
    second.reset();
    QTRY_VERIFY(!stream->isPolling());
    const int polls = stream->polls();
    const qsizetype delivered = got.size();

    QObject third;
    connect(stream, &TunnelStatsStream::snapshot, &third,
            [&got](const TunnelStats &s) { got.append(s); });
    QTRY_VERIFY(got.size() > delivered);
    QVERIFY(stream->polls() > polls);
}

void TestStatsStream::statsStreamDropsInvalidSnapshots()
{
    TunnelStatsStream *stream = bridge().statsStream();
    QList<TunnelStats> got;
    QObject listener;
    connect(stream, &TunnelStatsStream::snapshot, &listener,
            [&got](const TunnelStats &s) { got.append(s); });

    for (const char *invalid : {"{}", "", R"({"bytes_up":5,"uptime_seconds":"5"})"}) {
        setFaults({{"stats_override", invalid}});
        const int polls = stream->polls();
        QTRY_VERIFY(stream->polls() >= polls + 3);
        QVERIFY2(got.isEmpty(), invalid);
    }
    setFaults({{"stats_override", R"({"bytes_up":7})"}});
    QTRY_VERIFY(!got.isEmpty());
    QCOMPARE(got.first().bytesUp, qint64(7));
    QVERIFY(stream->isPolling());
}

// A snapshot that cannot be read is a failure, told once per run of failures; "nothing to
// report" is none. The stream goes on either way.
void TestStatsStream::statsStreamReportsFailuresOnce()
{
    TunnelStatsStream *stream = bridge().statsStream();
    QList<TunnelStats> got;
    QStringList failures;
    QObject listener;
    connect(stream, &TunnelStatsStream::snapshot, &listener,
            [&got](const TunnelStats &s) { got.append(s); });
    connect(stream, &TunnelStatsStream::failed, &listener,
            [&failures](const QString &error) { failures.append(error); });

    const auto pollsGoOn = [stream] {
        const int polls = stream->polls();
        return QTest::qWaitFor([&] { return stream->polls() >= polls + 3; });
    };
    for (const char *nothing : {"{}", ""}) {
        setFaults({{"stats_override", nothing}});
        QVERIFY(pollsGoOn());
    }
    QVERIFY(failures.isEmpty());

    setFaults({{"stats_override", "not json"}});
    QTRY_COMPARE(failures.size(), 1);
    QVERIFY(pollsGoOn());
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith("invalid statistics: "), qPrintable(failures.first()));

    setFaults({{"stats_override", R"({"bytes_up":7})"}});
    QTRY_VERIFY(!got.isEmpty());
    for (const char *bad : {"[1]", R"({"bytes_up":"7"})"}) {
        setFaults({{"stats_override", "{}"}});
        QVERIFY(pollsGoOn());
        setFaults({{"stats_override", bad}});
        const qsizetype before = failures.size();
        QTRY_COMPARE(failures.size(), before + 1);
    }
    QCOMPARE(failures.at(1), "invalid statistics: not a JSON object");
    QCOMPARE(failures.at(2), "invalid statistics: \"bytes_up\" has the wrong type");
    QVERIFY(stream->isPolling());
}

QTEST_GUILESS_MAIN(TestStatsStream)
#include "tst_statsstream.moc"
