#include "settings/logviewer.h"
#include "support/testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using Status = LogViewer::Status;

namespace {

// A file that can be read but not truncated, for whoever runs the test: read-only for a user,
// immutable for root (who ignores permissions). False when neither can be had here.
bool makeUntruncatable(const QString &path, bool on)
{
    QFile::setPermissions(path, on ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
    if (geteuid() == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        if (!set)
            return false;
    }
    QFile probe(path);
    return on != probe.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace

class TestLogViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }
    void showsTheTail();
    void missingLog();
    void unknownFolderReadsNothing();
    void unreadableLog();
    void clearWorks();
    void clearFails();

private:
    QString writeLog(const QByteArray &bytes)
    {
        const QString path = m_env->localAppData() + QStringLiteral("/korvan/korvan.log");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
            qFatal("cannot write the log fixture");
        return path;
    }
    static QByteArray numbered(int count)
    {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += "line " + QByteArray::number(i) + '\n';
        return bytes;
    }
    static bool loaded(const LogViewer &viewer)
    {
        return QTest::qWaitFor([&] { return viewer.status() != Status::Loading; });
    }
    std::unique_ptr<TestEnvironment> m_env;
};

void TestLogViewer::showsTheTail()
{
    writeLog(numbered(500));
    LogViewer viewer;
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.status(), Status::Content);
    const QStringList lines = viewer.text().split(u'\n');
    QCOMPARE(lines.size(), 200);
    QCOMPARE(lines.first(), QStringLiteral("line 301"));
    QCOMPARE(lines.last(), QStringLiteral("line 500"));

    writeLog(numbered(3));
    viewer.refresh();
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.text(), QStringLiteral("line 1\nline 2\nline 3"));
}

void TestLogViewer::missingLog()
{
    LogViewer viewer;
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.status(), Status::Empty);
    QCOMPARE(viewer.path(), m_env->localAppData() + QStringLiteral("/korvan/korvan.log"));
    QVERIFY(!QFileInfo::exists(viewer.path()));
}

// Without a data folder no path is made up (the drive root, the working directory).
void TestLogViewer::unknownFolderReadsNothing()
{
    m_env->setVariable("LOCALAPPDATA", std::nullopt);
    m_env->setVariable("XDG_DATA_HOME", std::nullopt);
    m_env->setVariable("HOME", std::nullopt);
    LogViewer viewer;
    QCOMPARE(viewer.status(), Status::Empty);
    QCOMPARE(viewer.path(), QString());
    QSignalSpy cleared(&viewer, &LogViewer::cleared);
    viewer.clear();
    // Whatever a clear starts runs on the global pool and answers through the event loop.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(cleared.count(), 0);
}

void TestLogViewer::unreadableLog()
{
    // A folder in place of the file exists but cannot be read as one.
    const QString path = m_env->localAppData() + QStringLiteral("/korvan/korvan.log");
    QVERIFY(QDir().mkpath(path));
    LogViewer viewer;
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.status(), Status::Content);
    QVERIFY(!viewer.readError().isEmpty());
}

void TestLogViewer::clearWorks()
{
    const QString path = writeLog(numbered(20));
    LogViewer viewer;
    QVERIFY(loaded(viewer));
    QSignalSpy cleared(&viewer, &LogViewer::cleared);
    viewer.clear();
    QTRY_COMPARE(cleared.count(), 1);
    QCOMPARE(cleared.at(0).at(0).toString(), QString());
    // There, without a line: not the same as no log at all.
    QCOMPARE(viewer.status(), Status::EmptyFile);
    QCOMPARE(QFileInfo(path).size(), 0);
    viewer.refresh();
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.status(), Status::EmptyFile);
}

// A truncation that failed says so, and the view shows what is still in the file.
void TestLogViewer::clearFails()
{
    const QString path = writeLog(numbered(20));
    if (!makeUntruncatable(path, true))
        QSKIP("no way to make a file untruncatable here");
    auto undo = qScopeGuard([&] { makeUntruncatable(path, false); });
    LogViewer viewer;
    QVERIFY(loaded(viewer));
    QSignalSpy cleared(&viewer, &LogViewer::cleared);
    viewer.clear();
    QTRY_COMPARE(cleared.count(), 1);
    QVERIFY(!cleared.at(0).at(0).toString().isEmpty());
    QVERIFY(loaded(viewer));
    QCOMPARE(viewer.status(), Status::Content);
    QVERIFY(viewer.text().endsWith(QStringLiteral("line 20")));
    QCOMPARE(QFileInfo(path).size(), numbered(20).size());
}

QTEST_GUILESS_MAIN(TestLogViewer)
#include "tst_logviewer.moc"
