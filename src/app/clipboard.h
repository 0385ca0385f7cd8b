#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The system clipboard for screens: copy(text) puts plain text on it. QML reaches it as the
/// Clipboard singleton.
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static void copy(const QString &text);
};
