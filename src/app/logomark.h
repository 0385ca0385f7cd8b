#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

/// Paints the product's logo mark into a square of the given side.
void paintLogoMark(QPainter &painter, const QRectF &square, const QColor &primary);

/// The logo mark: a dark rounded square with three open arcs and a dot in the primary colour;
/// repainted only when that colour (or the size) changes.
class LogoMark : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit LogoMark(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color = QColor(0xFF00E676);
};
