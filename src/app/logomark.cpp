#include "logomark.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal sweepRadians = 4.869468613064179;

struct Arc {
    qreal radius; // in 1/1024 of the side
    qreal start;  // radians, clockwise from the positive x axis
};
constexpr Arc arcs[] = {{372, -0.873}, {252, 0.698}, {132, 2.269}};

} // namespace

void paintLogoMark(QPainter &p, const QRectF &square, const QColor &primary)
{
    const qreal size = qMin(square.width(), square.height());
    const QRectF r(square.center().x() - size / 2, square.center().y() - size / 2, size, size);
    const qreal s = size / 1024.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF1A1A2E));
    p.drawRoundedRect(r, 0.26 * size, 0.26 * size);

    QPen pen(primary, 0.075 * size);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    for (const Arc &arc : arcs) {
        const qreal radius = arc.radius * s;
        const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // QPainterPath counts degrees counter-clockwise on screen; the mark's angles run
        // clockwise, hence the negated start and sweep.
        QPainterPath path;
        const qreal startDeg = -qRadiansToDegrees(arc.start);
        path.arcMoveTo(box, startDeg);
        path.arcTo(box, startDeg, -qRadiansToDegrees(sweepRadians));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(primary);
    p.drawEllipse(c, 55 * s, 55 * s);
    p.restore();
}

LogoMark::LogoMark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(28, 28);
    setAntialiasing(true);
}

void LogoMark::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void LogoMark::paint(QPainter *painter)
{
    paintLogoMark(*painter, QRectF(0, 0, width(), height()), m_color);
}
