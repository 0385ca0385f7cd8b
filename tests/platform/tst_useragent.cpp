/*
 * Tests how UserAgent parses a build version string. The version is the part before the first '+',
 * falling back to 0.0.0 when that part is empty. The user-agent value is a fixed prefix, the
 * platform tag, a slash and that version. buildVersionHasCommit checks the real build version:
 * major.minor.patch, then '+', then at least seven lowercase hex digits.
 */
#include "platform/hostplatform.h"
#include "platform/useragent.h"

#include "buildsettings.h"

#include <QRegularExpression>
#include <QTest>

class TestUserAgent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromVersion_data();
    void fromVersion();
    void buildVersionHasCommit();
};

void TestUserAgent::fromVersion_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("version");
    QTest::newRow("with build") << "0.1.32+01e2acc"
                                << "0.1.32";
    QTest::newRow("without plus") << "1.2.3"
                                  << "1.2.3";
    QTest::newRow("nothing before plus") << "+01e2acc"
                                         << "0.0.0";
    QTest::newRow("empty") << ""
                           << "0.0.0";
    // "2.0.0+a+b" gives "2.0.0", so the cut is made at the first '+'.
    QTest::newRow("two plus") << "2.0.0+a+b"
                              << "2.0.0";
}

void TestUserAgent::fromVersion()
{
    QFETCH(QString, build);
    QFETCH(QString, version);
    UserAgent::initFrom(build);
    QCOMPARE(UserAgent::version(), version);
    QCOMPARE(UserAgent::platform(), QStringLiteral("windows"));
    QCOMPARE(UserAgent::value(), QStringLiteral("korvan-windows/") + version);
    QCOMPARE(HostPlatform::tag(), QStringLiteral("windows"));
}

void TestUserAgent::buildVersionHasCommit()
{
    UserAgent::init();
    static const QRegularExpression form(QStringLiteral(R"(^\d+\.\d+\.\d+\+[0-9a-f]{7,}$)"));
    // If the match fails, the failure message shows the compiled-in build version.
    QVERIFY2(form.match(UserAgent::buildVersion()).hasMatch(), korvan::build::version);
    QVERIFY(UserAgent::value().startsWith(QStringLiteral("korvan-windows/")));
}

QTEST_GUILESS_MAIN(TestUserAgent)
#include "tst_useragent.moc"
