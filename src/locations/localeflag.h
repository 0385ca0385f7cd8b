#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

/// Paints the small flag that stands beside a language: 28 × 19.6 with corners rounded by 3.
void paintLocaleFlag(QPainter &painter, const QRectF &rect, const QString &code);

/// The flag picture for a language code, repainted only when the code changes.
class LocaleFlag : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
public:
    explicit LocaleFlag(QQuickItem *parent = nullptr);

    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &code);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void codeChanged();

private:
    QString m_code;
};
