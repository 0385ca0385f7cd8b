// Country flags drawn from the bundled pictures, and the tile for a code without one.
#include "locations/flagimageprovider.h"

#include <QGuiApplication>
#include <QTest>

class TestFlagImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void germanyFromItsPicture();
    void anyCaseIsTheSameFlag();
    void unknownCodeGetsTheTile();
    void drawnOncePerCodeAndSize();
};

void TestFlagImage::germanyFromItsPicture()
{
    QVERIFY(FlagImageProvider::hasFlag(QStringLiteral("DE")));
    const QImage flag = FlagImageProvider::render(QStringLiteral("DE"), {52, 36});
    QCOMPARE(flag.size(), QSize(52, 36));
    // Black, red and gold stripes; the corners are cut round.
    QCOMPARE(flag.pixelColor(26, 5), QColor(Qt::black));
    QVERIFY(flag.pixelColor(26, 18).red() > 200 && flag.pixelColor(26, 18).green() < 50);
    QVERIFY(flag.pixelColor(26, 31).red() > 200 && flag.pixelColor(26, 31).green() > 150);
    QCOMPARE(flag.pixelColor(0, 0).alpha(), 0);
}

void TestFlagImage::anyCaseIsTheSameFlag()
{
    QCOMPARE(FlagImageProvider::render(QStringLiteral("de"), {26, 18}),
             FlagImageProvider::render(QStringLiteral("DE"), {26, 18}));
}

void TestFlagImage::unknownCodeGetsTheTile()
{
    QVERIFY(!FlagImageProvider::hasFlag(QStringLiteral("QQ")));
    QVERIFY(!FlagImageProvider::hasFlag(QStringLiteral("../de")));
    const QImage tile = FlagImageProvider::render(QStringLiteral("QQ"), {26, 18});
    QCOMPARE(tile.pixelColor(2, 9), QColor(0xFF64748B));
}

void TestFlagImage::drawnOncePerCodeAndSize()
{
    FlagImageProvider provider;
    QSize size;
    const QImage first = provider.requestImage(QStringLiteral("JP"), &size, {});
    QCOMPARE(size, FlagImageProvider::nominalSize);
    QCOMPARE(provider.requestImage(QStringLiteral("jp"), nullptr, {}).cacheKey(), first.cacheKey());
    QVERIFY(provider.requestImage(QStringLiteral("JP"), nullptr, {52, 36}).cacheKey() !=
            first.cacheKey());
}

QTEST_MAIN(TestFlagImage)
#include "tst_flagimage.moc"
