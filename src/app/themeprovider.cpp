#include "themeprovider.h"

#include "platform/detach.h"
#include "platform/preferences.h"

#include <QQmlEngine>

namespace {
const QString modeKey = QStringLiteral("theme_mode");
}

ThemeProvider::ThemeProvider(Preferences *preferences, BrightnessReader reader,
                             TitleBarSetter titleBar, std::chrono::milliseconds watchInterval,
                             QObject *parent)
    : QObject(parent), m_preferences(preferences), m_reader(std::move(reader)),
      m_titleBar(std::move(titleBar))
{
    load();
    m_watcher.setInterval(watchInterval);
    connect(&m_watcher, &QTimer::timeout, this,
            [this] { detach(readSystem(), QStringLiteral("[app] system theme")); });
    m_watcher.start();
    detach(readSystem(), QStringLiteral("[app] system theme"));
}

void ThemeProvider::load()
{
    const QString stored = m_preferences->text(modeKey).value_or(QString());
    m_mode = stored == QLatin1String("light")  ? Light
             : stored == QLatin1String("dark") ? Dark
                                               : System;
    Q_EMIT changed();
    syncTitleBar();
}

ThemeProvider::ThemeMode ThemeProvider::effectiveMode() const
{
    if (m_mode != System || !m_systemDark)
        return m_mode;
    return *m_systemDark ? Dark : Light;
}

void ThemeProvider::setMode(ThemeMode mode)
{
    m_mode = mode;
    Q_EMIT changed();
    syncTitleBar();
    if (mode == Dark)
        m_preferences->setText(modeKey, QStringLiteral("dark"));
    else if (mode == Light)
        m_preferences->setText(modeKey, QStringLiteral("light"));
    else
        m_preferences->remove(modeKey);
}

QCoro::Task<void> ThemeProvider::readSystem()
{
    // A slow reading must not overlap the next tick.
    if (m_reading || !m_reader)
        co_return;
    m_reading = true;
    QPointer<ThemeProvider> self(this);
    const std::optional<bool> dark = co_await m_reader();
    if (!self)
        co_return;
    m_reading = false;
    if (!dark)
        co_return;
    if (dark != m_systemDark) {
        m_systemDark = dark;
        Q_EMIT changed();
    }
    syncTitleBar();
}

void ThemeProvider::syncTitleBar()
{
    if (!m_titleBar)
        return;
    const ThemeMode effective = effectiveMode();
    // Nothing to follow: the desktop's own frame, unless this client has darkened it.
    if (effective == System && !m_titleBarDark)
        return;
    m_titleBarDark = effective == Dark;
    m_titleBar(m_titleBarDark);
}
