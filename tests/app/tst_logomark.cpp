#include "app/logomark.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtMath>

namespace {
constexpr int side = 1024;
QImage render(QColor primary)
{
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintLogoMark(p, QRectF(0, 0, side, side), primary);
    return img;
}
// A point at a radius and an angle (radians, clockwise from the positive x axis on screen).
QPoint polar(qreal radius, qreal angle)
{
    return QPoint(qRound(side / 2.0 + radius * qCos(angle)),
                  qRound(side / 2.0 + radius * qSin(angle)));
}
} // namespace

// The logo mark as painted, sampled at the places its shape fixes.
class TestLogoMark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shape();
};

void TestLogoMark::shape()
{
    const QColor primary(0xFF00E676);
    const QImage img = render(primary);
    const QRgb dark = QColor(0xFF1A1A2E).rgba();

    QCOMPARE(img.pixel(side / 2, side / 2), primary.rgba()); // the dot
    QCOMPARE(img.pixel(side / 2 + 80, side / 2), dark);      // between dot and inner arc
    // Rounded corners (radius 0.26 of the side) leave the very corner empty.
    QCOMPARE(qAlpha(img.pixel(2, 2)), 0);
    QCOMPARE(img.pixel(side / 2, 4), dark);

    // Each arc: drawn just after its start, at its sweep's middle, and open in its gap.
    struct Arc {
        qreal radius, start;
    };
    const Arc arcs[] = {{372, -0.873}, {252, 0.698}, {132, 2.269}};
    const qreal sweep = 4.869468613064179;
    for (const Arc &arc : arcs) {
        const QByteArray tag = QByteArray::number(arc.radius);
        QVERIFY2(img.pixel(polar(arc.radius, arc.start + 0.2)) == primary.rgba(), tag);
        QVERIFY2(img.pixel(polar(arc.radius, arc.start + sweep / 2)) == primary.rgba(), tag);
        // Halfway through the 81° gap, well clear of the round caps.
        QVERIFY2(img.pixel(polar(arc.radius, arc.start + sweep + (2 * M_PI - sweep) / 2)) == dark,
                 tag);
    }
    img.save(QStringLiteral(KORVAN_TEST_OUTPUT_DIR) + QStringLiteral("/logo-mark.png"));
}

QTEST_MAIN(TestLogoMark)
#include "tst_logomark.moc"
