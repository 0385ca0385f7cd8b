#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The build's own settings that screens show or use (QML singleton BuildInfo).
class BuildInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString defaultApiBaseUrl READ defaultApiBaseUrl CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] static QString defaultApiBaseUrl();
    [[nodiscard]] static QString version();
};
