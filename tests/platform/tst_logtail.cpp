#include "platform/logtail.h"
#include "support/awaittask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Status = LogTail::Result::Status;

class TestLogTail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsLastLines_data();
    void keepsLastLines();
    void largeLogReadsOnlyItsEnd();
    void missingAndUnreadable();
    void readsOnWorkerAndClears();

private:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("korvan.log"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }
    static QByteArray numbered(int count, const QByteArray &ending = "\n", int width = 0)
    {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += "line " + QByteArray::number(i).rightJustified(width, '0') + ending;
        return bytes;
    }
    static QString numberedText(int from, int to)
    {
        QStringList lines;
        for (int i = from; i <= to; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines.join(u'\n');
    }
    QTemporaryDir m_dir;
};

void TestLogTail::keepsLastLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    QTest::newRow("500 lines show 301 to 500") << numbered(500) << numberedText(301, 500);
    QTest::newRow("exactly 200") << numbered(200) << numberedText(1, 200);
    QTest::newRow("201 keeps the last 200") << numbered(201) << numberedText(2, 201);
    QTest::newRow("no final line feed") << numbered(300).chopped(1) << numberedText(101, 300);
    QTest::newRow("CRLF endings") << numbered(250, "\r\n") << numberedText(51, 250);
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("invalid UTF-8 shows replacement characters")
        << QByteArray("ok\n\xff\xfe bad\n") << QStringLiteral("ok\n\uFFFD\uFFFD bad");
    QTest::newRow("blank lines count") << QByteArray("a\n\n\nb\n") << QStringLiteral("a\n\n\nb");
}

void TestLogTail::keepsLastLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    const LogTail::Result result = LogTail::readNow(write(content));
    QCOMPARE(result.status, Status::Read);
    QCOMPARE(result.text, shown);
}

void TestLogTail::largeLogReadsOnlyItsEnd()
{
    // Lines spread over several read chunks, and a log of one endless line.
    QByteArray longLines;
    for (int i = 1; i <= 2000; ++i)
        longLines += QByteArray(900, 'x') + " " + QByteArray::number(i) + "\n";
    const LogTail::Result spread = LogTail::readNow(write(longLines));
    const QStringList lines = spread.text.split(u'\n');
    QCOMPARE(lines.size(), 200);
    QVERIFY(lines.first().endsWith(QStringLiteral(" 1801")));
    QVERIFY(lines.last().endsWith(QStringLiteral(" 2000")));

    const QByteArray endless = QByteArray(3 * LogTail::maxBytes, 'y') + "END";
    const LogTail::Result cut = LogTail::readNow(write(endless));
    QCOMPARE(cut.status, Status::Read);
    QVERIFY(cut.text.size() <= LogTail::maxBytes);
    QVERIFY(cut.text.endsWith(QStringLiteral("yyyEND")));
}

void TestLogTail::missingAndUnreadable()
{
    const LogTail::Result missing = LogTail::readNow(m_dir.filePath(QStringLiteral("none.log")));
    QCOMPARE(missing.status, Status::Missing);
    QVERIFY(missing.text.isEmpty());

    // A folder where the file should be cannot be read as one.
    const QString folder = m_dir.filePath(QStringLiteral("folder.log"));
    QVERIFY(QDir().mkpath(folder));
    const LogTail::Result failed = LogTail::readNow(folder);
    QCOMPARE(failed.status, Status::Failed);
    QVERIFY(!failed.error.isEmpty());
}

void TestLogTail::readsOnWorkerAndClears()
{
    const QString path = write(numbered(10));
    const auto result = TestSupport::awaitTask(LogTail::read(path, 3));
    QVERIFY(result);
    QCOMPARE(result->text, numberedText(8, 10));

    const auto cleared = TestSupport::awaitTask(LogTail::clear(path));
    QVERIFY(cleared && cleared->isEmpty());
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(LogTail::readNow(path).text, QString());

    // Clearing a log that is not there does not make one.
    const QString none = m_dir.filePath(QStringLiteral("never.log"));
    const auto nothing = TestSupport::awaitTask(LogTail::clear(none));
    QVERIFY(nothing && nothing->isEmpty());
    QVERIFY(!QFileInfo::exists(none));
}

QTEST_GUILESS_MAIN(TestLogTail)
#include "tst_logtail.moc"
