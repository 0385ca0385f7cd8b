#include "localeprovider.h"

#include "platform/preferences.h"

#include <QQmlEngine>

namespace {
const QString localeKey = QStringLiteral("locale");
}

LocaleProvider::LocaleProvider(Preferences *preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
    m_locale = m_preferences->text(localeKey).value_or(QString());
    Q_EMIT changed();
}

void LocaleProvider::setLocale(const QString &locale)
{
    m_locale = locale;
    Q_EMIT changed();
    if (locale.isEmpty())
        m_preferences->remove(localeKey);
    else
        m_preferences->setText(localeKey, locale);
}

QString LocaleProvider::displayName(const QString &locale)
{
    // Each language by its own name; following the system in the language in force.
    if (locale.isEmpty())
        return qtTrId("languageSystem");
    if (locale == QLatin1String("en"))
        return QStringLiteral("English");
    if (locale == QLatin1String("ru"))
        return QStringLiteral("Русский");
    if (locale == QLatin1String("zh"))
        return QStringLiteral("中文");
    if (locale == QLatin1String("fa"))
        return QStringLiteral("فارسی");
    if (locale == QLatin1String("kk"))
        return QStringLiteral("Қазақша");
    return locale;
}
