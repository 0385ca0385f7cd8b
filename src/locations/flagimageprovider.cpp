#include "flagimageprovider.h"

#include <QFile>
#include <QFont>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

QString resourceOf(const QString &code)
{
    return QStringLiteral(":/flags/%1.svg").arg(code.toLower());
}

void paintInitials(QPainter &p, const QRectF &r, const QString &code)
{
    p.fillRect(r, QColor(0xFF64748B));
    QFont font = p.font();
    font.setPixelSize(qMax(1, qRound(0.5 * r.height())));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, code.isEmpty() ? QStringLiteral("?") : code.left(2).toUpper());
}

} // namespace

FlagImageProvider::FlagImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

bool FlagImageProvider::hasFlag(const QString &code)
{
    return code.size() == 2 && QFile::exists(resourceOf(code));
}

QImage FlagImageProvider::render(const QString &code, QSize size)
{
    if (size.isEmpty())
        size = nominalSize;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    QPainterPath clip;
    const qreal radius = 3.0 * size.width() / nominalSize.width();
    clip.addRoundedRect(rect, radius, radius);
    p.setClipPath(clip);
    QSvgRenderer svg;
    if (hasFlag(code) && svg.load(resourceOf(code))) {
        // Filled edge to edge: the 4:3 pictures are cut to the card's shape, never squeezed.
        const QSizeF natural = svg.defaultSize().isEmpty() ? QSizeF(4, 3) : svg.defaultSize();
        const qreal scale = qMax(rect.width() / natural.width(), rect.height() / natural.height());
        const QSizeF drawn = natural * scale;
        svg.render(&p,
                   QRectF(rect.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn));
    } else {
        paintInitials(p, rect, code);
    }
    return image;
}

QImage FlagImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QSize wanted = requestedSize.isEmpty() ? nominalSize : requestedSize;
    const QString key = id.toUpper() + QLatin1Char('@') + QString::number(wanted.width()) +
                        QLatin1Char('x') + QString::number(wanted.height());
    QImage image;
    {
        const QMutexLocker lock(&m_mutex);
        image = m_cache.value(key);
    }
    if (image.isNull()) {
        image = render(id, wanted);
        const QMutexLocker lock(&m_mutex);
        m_cache.insert(key, image);
    }
    if (size)
        *size = image.size();
    return image;
}
