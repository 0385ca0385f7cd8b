#include "localeflag.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

void bands(QPainter &p, const QRectF &r, std::initializer_list<QColor> colours)
{
    const qreal h = r.height() / qreal(colours.size());
    qreal y = r.top();
    for (const QColor &c : colours) {
        p.fillRect(QRectF(r.left(), y, r.width(), h + 0.5), c);
        y += h;
    }
}

QPolygonF star(QPointF centre, qreal radius)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        // First point straight up; inner corners 36 degrees after each point.
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const qreal rr = (i % 2 == 0) ? radius : radius * 0.382;
        poly << QPointF(centre.x() + rr * qCos(angle), centre.y() + rr * qSin(angle));
    }
    return poly;
}

void paintUnion(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.fillRect(r, QColor(0xFF012169));
    for (const auto &[colour, width] :
         {std::pair{QColor(Qt::white), 0.2 * h}, std::pair{QColor(0xFFC8102E), 0.1 * h}}) {
        p.setPen(QPen(colour, width));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(r.left() + 0.42 * w, r.top(), 0.16 * w, h), Qt::white);
    p.fillRect(QRectF(r.left(), r.top() + 0.37 * h, w, 0.26 * h), Qt::white);
    p.fillRect(QRectF(r.left() + 0.45 * w, r.top(), 0.10 * w, h), QColor(0xFFC8102E));
    p.fillRect(QRectF(r.left(), r.top() + 0.42 * h, w, 0.16 * h), QColor(0xFFC8102E));
}

void paintChina(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.fillRect(r, QColor(0xFFDE2910));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFFFDE00));
    auto at = [&](qreal fx, qreal fy) {
        return QPointF(r.left() + fx * w, r.top() + fy * h);
    };
    p.drawPolygon(star(at(0.17, 0.25), 0.18 * h));
    for (const auto &[fx, fy] : {std::pair{0.35, 0.10}, {0.42, 0.22}, {0.42, 0.40}, {0.35, 0.52}})
        p.drawPolygon(star(at(fx, fy), 0.06 * h));
}

void paintKazakhstan(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.fillRect(r, QColor(0xFF00AFCA));
    const QColor sun(0xFFFEC50C);
    const QPointF c(r.left() + 0.5 * w, r.top() + 0.45 * h);
    const qreal radius = 0.16 * h;
    p.setPen(QPen(sun, 0.03 * h));
    for (int k = 0; k < 16; ++k) {
        const qreal a = qDegreesToRadians(22.5 * k);
        const QPointF dir(qCos(a), qSin(a));
        p.drawLine(c + dir * 1.2 * radius, c + dir * 1.7 * radius);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(c, radius, radius);
}

void paintInitials(QPainter &p, const QRectF &r, const QString &code)
{
    p.fillRect(r, QColor(0xFF64748B));
    const QString text = code.isEmpty() ? QStringLiteral("?") : code.left(2).toUpper();
    QFont font = p.font();
    font.setPixelSize(qMax(1, qRound(0.5 * r.height())));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

void paintLocaleFlag(QPainter &p, const QRectF &rect, const QString &code)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // Corner radius 3 at the nominal 28 px width, scaled with the picture.
    const qreal radius = 3.0 * rect.width() / 28.0;
    clip.addRoundedRect(rect, radius, radius);
    p.setClipPath(clip);
    if (code == QLatin1String("ru"))
        bands(p, rect, {Qt::white, QColor(0xFF0039A6), QColor(0xFFD52B1E)});
    else if (code == QLatin1String("fa"))
        bands(p, rect, {QColor(0xFF239F40), Qt::white, QColor(0xFFDA0000)});
    else if (code == QLatin1String("en"))
        paintUnion(p, rect);
    else if (code == QLatin1String("zh"))
        paintChina(p, rect);
    else if (code == QLatin1String("kk"))
        paintKazakhstan(p, rect);
    else
        paintInitials(p, rect, code);
    p.restore();
}

LocaleFlag::LocaleFlag(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(28, 19.6);
    setAntialiasing(true);
}

void LocaleFlag::setCode(const QString &code)
{
    if (code == m_code)
        return;
    m_code = code;
    Q_EMIT codeChanged();
    update();
}

void LocaleFlag::paint(QPainter *painter)
{
    paintLocaleFlag(*painter, QRectF(0, 0, width(), height()), m_code);
}
