/*
 * Computes the speed test's derived figures (the mode header, latency and jitter, rates and
 * progress fractions), parses the core's SOCKS listen text, and converts the result history to and
 * from its stored JSON form. The math functions are pure and independent of each other.
 * SocksListen::parse raises SpeedTestFailure on malformed input instead of returning a partial
 * value. The history writer emits one object per result with a nested sample object, and the
 * reader mirrors those keys. One Reader is shared across all entries, and its wrongType flag makes
 * fromJson discard the whole history rather than keep a partial list.
 */
#include "speedtesttypes.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace SpeedTestMath {

QByteArray modeHeader(int seconds)
{
    // Bytes 2 and 3 stay zero, and only the first two bytes are set. A request for 45 seconds
    // becomes 30 in byte 1, and 0 or a negative count becomes 1.
    QByteArray header(4, '\0');
    header[0] = 1;
    header[1] = static_cast<char>(std::clamp(seconds, 1, 30));
    return header;
}

LatencyFigures latency(const QList<double> &roundTripsMs)
{
    LatencyFigures figures;
    // An empty list keeps both figures at 0 instead of dividing by zero.
    if (roundTripsMs.isEmpty())
        return figures;
    double sum = 0;
    for (const double rtt : roundTripsMs)
        sum += rtt;
    figures.latencyMs = sum / double(roundTripsMs.size());
    // A single round trip gives a latency but no differences to spread, so jitter stays 0.
    if (roundTripsMs.size() < 2)
        return figures;
    QList<double> differences;
    differences.reserve(roundTripsMs.size() - 1);
    // Differences are taken between neighbours in the given order: round trips 10, 14 and 11 give
    // differences 4 and 3, and a latency of 35 / 3 ≈ 11.67 ms.
    for (qsizetype i = 1; i < roundTripsMs.size(); ++i)
        differences.append(std::abs(roundTripsMs.at(i) - roundTripsMs.at(i - 1)));
    double mean = 0;
    for (const double d : differences)
        mean += d;
    mean /= double(differences.size());
    double squares = 0;
    for (const double d : differences)
        squares += (d - mean) * (d - mean);
    // This is the population form, dividing by the count rather than the count minus one. For
    // differences 4 and 3 the mean is 3.5, each squared deviation is 0.25, the sum 0.5 divided by
    // 2 is 0.25, so jitter is sqrt(0.25) = 0.5 ms.
    figures.jitterMs = std::sqrt(squares / double(differences.size()));
    return figures;
}

double mbps(qint64 bytes, qint64 elapsedUs)
{
    // Zero or negative elapsed time yields 0 instead of an infinite or negative rate.
    if (elapsedUs <= 0)
        return 0;
    // Divides megabits by seconds: 1,250,000 bytes is 10 megabits, and over 2,000,000 µs (2 s)
    // that gives 5 Mbps.
    return double(bytes) * 8.0 / 1'000'000.0 / (double(elapsedUs) / 1'000'000.0);
}

double fraction(qint64 elapsedMs, qint64 spanMs)
{
    // A phase without a span counts as finished.
    if (spanMs <= 0)
        return 1;
    // 1500 of 3000 ms gives 0.5. Because of the clamp, an overrun such as 4500 of 3000 ms shows 1,
    // and a negative elapsed time shows 0.
    return std::clamp(double(elapsedMs) / double(spanMs), 0.0, 1.0);
}

} // namespace SpeedTestMath

SocksListen SocksListen::parse(const QString &text)
{
    // Built on demand, so each rejection quotes the whole original text.
    const auto invalidListen = [&] {
        return SpeedTestFailure(QStringLiteral("invalid SOCKS listen \"%1\"").arg(text));
    };
    QString host;
    QString portText;
    if (text.startsWith(u'[')) {
        // The bracketed form carries an IPv6 address, whose colons are not separators.
        const qsizetype close = text.indexOf(u']');
        // A "]" must be followed by ":" and at least one more character, so "[::1]" and
        // "[::1]8080" are refused before any slicing. "[::1]:" passes this check but fails below
        // as an invalid port.
        if (close < 0 || close + 1 >= text.size() || text.at(close + 1) != u':')
            throw invalidListen();
        // The host drops the brackets, and the port is everything after "]:".
        host = text.mid(1, close - 1);
        portText = text.mid(close + 2);
        // Only a real IPv6 literal may sit inside brackets; an IPv4 address or a name there is
        // refused.
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
            throw invalidListen();
    } else {
        // Without brackets exactly one colon is allowed. An unbracketed "::1:1080" splits into
        // four parts and fails here. An empty port part passes this check and fails as a port
        // below.
        const QStringList parts = text.split(u':');
        if (parts.size() != 2 || parts.at(0).isEmpty())
            throw invalidListen();
        host = parts.at(0);
        portText = parts.at(1);
    }
    bool ok = false;
    const int port = portText.toInt(&ok);
    // toInt rejects empty text and non-digits. Ports of 0 and above 65535 are rejected as well, so
    // the narrowing cast below keeps the value.
    if (!ok || port <= 0 || port > 65535)
        throw SpeedTestFailure(QStringLiteral("invalid SOCKS port \"%1\"").arg(text));
    return SocksListen{host, static_cast<quint16>(port)};
}

namespace SpeedTestHistory {

namespace {

// With the appended digits, a local time of 13:05:09.042 is stored as 13:05:09.042000.
QString timestampText(const QDateTime &when)
{
    // Local time without a zone; milliseconds widened to the six digits of the stored form.
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("000");
}

QDateTime parseTimestamp(const QString &text)
{
    QString body = text;
    // Qt reads at most milliseconds: longer fractions are cut to three digits first.
    const qsizetype dot = body.indexOf(u'.');
    if (dot >= 0) {
        qsizetype end = dot + 1;
        while (end < body.size() && body.at(end).isDigit())
            ++end;
        // Only fractions longer than three digits are cut: ".123456" keeps ".123" and ".12" is
        // left as it is. Any text after the digits, such as a zone, stays in place.
        if (end - dot - 1 > 3)
            body.remove(dot + 4, end - dot - 4);
    }
    // Empty or unparsable text gives an invalid QDateTime, which fromJson replaces with its `now`.
    return QDateTime::fromString(body, Qt::ISODateWithMs);
}

// Reads typed fields leniently: a missing or null value gives the default. A present value of
// another type still converts but sets wrongType, and the caller checks that flag after each
// entry.
struct Reader {
    bool wrongType = false;

    QString text(const QJsonObject &object, const QString &key)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isString())
            wrongType = true;
        return value.toString();
    }
    double number(const QJsonObject &object, const QString &key)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return 0;
        if (!value.isDouble())
            wrongType = true;
        return value.toDouble();
    }
};

} // namespace

// Every figure is written even when it is 0. "error" is written only when present, so a missing
// key reads back as no error.
QJsonArray toJson(const QList<SpeedTestResult> &results)
{
    QJsonArray array;
    for (const SpeedTestResult &r : results) {
        QJsonObject sample{
            {QStringLiteral("download_mbps"), r.sample.downloadMbps},
            {QStringLiteral("download_peak_mbps"), r.sample.downloadPeakMbps},
            {QStringLiteral("upload_mbps"), r.sample.uploadMbps},
            {QStringLiteral("upload_peak_mbps"), r.sample.uploadPeakMbps},
            {QStringLiteral("latency_ms"), r.sample.latencyMs},
            {QStringLiteral("jitter_ms"), r.sample.jitterMs},
        };
        if (r.sample.error)
            sample.insert(QStringLiteral("error"), *r.sample.error);
        array.append(QJsonObject{
            {QStringLiteral("timestamp"), timestampText(r.timestamp)},
            {QStringLiteral("server_label"), r.serverLabel},
            {QStringLiteral("server_address"), r.serverAddress},
            {QStringLiteral("sample"), sample},
        });
    }
    return array;
}

// Malformed JSON, a top level that is not an array, or any entry that is not an object gives an
// empty history, never a partial one.
QList<SpeedTestResult> fromJson(const QByteArray &text, const QDateTime &now)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return {};
    QList<SpeedTestResult> results;
    Reader read;
    for (const QJsonValue &entry : doc.array()) {
        if (!entry.isObject())
            return {};
        const QJsonObject object = entry.toObject();
        SpeedTestResult result;
        const QJsonValue stamp = object.value(QStringLiteral("timestamp"));
        // A missing or null timestamp is accepted and falls back to `now`; only a non-string value
        // rejects the history.
        if (!stamp.isUndefined() && !stamp.isNull() && !stamp.isString())
            return {};
        result.timestamp = parseTimestamp(stamp.toString());
        if (!result.timestamp.isValid())
            result.timestamp = now;
        result.serverLabel = read.text(object, QStringLiteral("server_label"));
        result.serverAddress = read.text(object, QStringLiteral("server_address"));
        const QJsonValue sampleValue = object.value(QStringLiteral("sample"));
        // A missing or null sample reads as an empty object, so every figure becomes 0.
        if (!sampleValue.isUndefined() && !sampleValue.isNull() && !sampleValue.isObject())
            return {};
        const QJsonObject sample = sampleValue.toObject();
        result.sample.downloadMbps = read.number(sample, QStringLiteral("download_mbps"));
        result.sample.downloadPeakMbps = read.number(sample, QStringLiteral("download_peak_mbps"));
        result.sample.uploadMbps = read.number(sample, QStringLiteral("upload_mbps"));
        result.sample.uploadPeakMbps = read.number(sample, QStringLiteral("upload_peak_mbps"));
        result.sample.latencyMs = read.number(sample, QStringLiteral("latency_ms"));
        result.sample.jitterMs = read.number(sample, QStringLiteral("jitter_ms"));
        // A null error counts as none and leaves the optional empty. A non-string error sets
        // wrongType.
        if (sample.contains(QStringLiteral("error")) &&
            !sample.value(QStringLiteral("error")).isNull())
            result.sample.error = read.text(sample, QStringLiteral("error"));
        // Checked after every field of the entry has been read, so one bad value anywhere discards
        // all entries, including those already accepted.
        if (read.wrongType)
            return {};
        results.append(result);
    }
    return results;
}

} // namespace SpeedTestHistory
