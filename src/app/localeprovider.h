#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/qmlsingleton.h"

class Preferences;
class QJSEngine;
class QQmlEngine;

/// The user's language choice: a language code, or none (empty) to follow the system.
class LocaleProvider : public QObject, public QmlSingleton<LocaleProvider> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(QString currentDisplayName READ currentDisplayName NOTIFY changed)
public:
    /// Reads the stored choice at once. Not default-constructible: QML would make its own.
    explicit LocaleProvider(Preferences *preferences, QObject *parent = nullptr);

    [[nodiscard]] QString locale() const { return m_locale; }
    [[nodiscard]] QString currentDisplayName() const { return displayName(m_locale); }

    /// Sets the choice (empty: follow the system), notifies, then stores or removes it.
    Q_INVOKABLE void setLocale(const QString &locale);
    /// Each language's name in its own language; "System" for none; any other code as is.
    Q_INVOKABLE static QString displayName(const QString &locale);

Q_SIGNALS:
    void changed();

private:
    Preferences *m_preferences;
    QString m_locale;
};
