#include "locations/localeflag.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
QImage render(const QString &code)
{
    // Ten times the logical size, so fractions of the picture land on whole pixels.
    QImage img(280, 196, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintLocaleFlag(p, QRectF(0, 0, 280, 196), code);
    return img;
}
QRgb at(const QImage &img, qreal fx, qreal fy)
{
    return img.pixel(int(fx * img.width()), int(fy * img.height())) | 0xFF000000u;
}
} // namespace

class TestLocaleFlag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colours_data();
    void colours();
    void initials_data();
    void initials();
    void cleanupTestCase();
};

// Leaves a sheet of every flag in the test output for review.
void TestLocaleFlag::cleanupTestCase()
{
    const QStringList codes{
        QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("zh"), QStringLiteral("fa"),
        QStringLiteral("kk"), QStringLiteral("de"), QStringLiteral("x"),  QString()};
    QImage sheet(codes.size() * 300, 216, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < codes.size(); ++i)
        p.drawImage(i * 300 + 10, 10, render(codes.at(i)));
    p.end();
    sheet.save(QStringLiteral(KORVAN_TEST_OUTPUT_DIR) + QStringLiteral("/locale-flags.png"));
}

void TestLocaleFlag::colours_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qreal>("fx");
    QTest::addColumn<qreal>("fy");
    QTest::addColumn<uint>("rgb");
    QTest::newRow("ru top") << "ru" << 0.5 << 0.15 << 0xFFFFFFFFu;
    QTest::newRow("ru middle") << "ru" << 0.5 << 0.5 << 0xFF0039A6u;
    QTest::newRow("ru bottom") << "ru" << 0.5 << 0.85 << 0xFFD52B1Eu;
    QTest::newRow("fa top") << "fa" << 0.5 << 0.15 << 0xFF239F40u;
    QTest::newRow("fa bottom") << "fa" << 0.5 << 0.85 << 0xFFDA0000u;
    QTest::newRow("en field") << "en" << 0.25 << 0.1 << 0xFF012169u;
    QTest::newRow("en red cross") << "en" << 0.5 << 0.5 << 0xFFC8102Eu;
    QTest::newRow("en white edge of cross") << "en" << 0.435 << 0.2 << 0xFFFFFFFFu;
    QTest::newRow("zh field") << "zh" << 0.8 << 0.8 << 0xFFDE2910u;
    QTest::newRow("zh big star centre") << "zh" << 0.17 << 0.25 << 0xFFFFDE00u;
    QTest::newRow("kk field") << "kk" << 0.1 << 0.9 << 0xFF00AFCAu;
    QTest::newRow("kk sun") << "kk" << 0.5 << 0.45 << 0xFFFEC50Cu;
    QTest::newRow("kk gap between disc and rays") << "kk" << 0.5 << 0.45 - 0.17 << 0xFF00AFCAu;
    QTest::newRow("other code slate") << "de" << 0.05 << 0.5 << 0xFF64748Bu;
}

void TestLocaleFlag::colours()
{
    QFETCH(QString, code);
    QFETCH(qreal, fx);
    QFETCH(qreal, fy);
    QFETCH(uint, rgb);
    const QImage img = render(code);
    QCOMPARE(QColor(at(img, fx, fy)).name(), QColor(QRgb(rgb)).name());
    // Rounded corners leave the very corner unpainted.
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
}

void TestLocaleFlag::initials_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sameAs");
    QTest::newRow("two letters upper-cased") << "de"
                                             << "DE";
    QTest::newRow("long code cut to two") << "deu"
                                          << "DE";
    QTest::newRow("one letter") << "x"
                                << "X";
    QTest::newRow("empty shows ?") << ""
                                   << "?";
}

void TestLocaleFlag::initials()
{
    QFETCH(QString, code);
    QFETCH(QString, sameAs);
    // Upper-case codes are drawn as they stand, so both renderings must be identical.
    QCOMPARE(render(code), render(sameAs == QLatin1String("?") ? QString() : sameAs));
    const QImage img = render(code);
    bool hasWhite = false;
    for (int y = 0; y < img.height() && !hasWhite; ++y)
        for (int x = 0; x < img.width() && !hasWhite; ++x)
            hasWhite = (img.pixel(x, y) | 0xFF000000u) == 0xFFFFFFFFu;
    QVERIFY2(hasWhite, "the letters are white");
}

QTEST_MAIN(TestLocaleFlag)
#include "tst_localeflag.moc"
