#pragma once

#include <functional>

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/themeprovider.h"

class Localization;
class QQuickWindow;

/// One language in one theme.
struct Variant {
    QString language;
    ThemeProvider::ThemeMode mode;
    QString name() const
    {
        return language +
               (mode == ThemeProvider::Dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
    }
};

/// Saves one picture of the window per language and theme, named
/// "{state}-{wide|narrow}-{language}-{light|dark}.png".
class Shooter {
public:
    Shooter(QString outDir, QQuickWindow *window, Localization *localization, ThemeProvider *theme,
            QObject *themeTokens, QStringList languages);

    void resize(QSize size);
    /// One picture per language and theme of what the window shows now; `settle` runs after
    /// each switch, for a state whose layout depends on the text (a list scrolled to its end).
    void shootAll(const QString &state, const std::function<void()> &settle = {});
    void shoot(const QString &state, const Variant &v, const std::function<void()> &settle = {});
    [[nodiscard]] int count() const { return m_count; }

private:
    void apply(const Variant &v);
    /// The frame once nothing moves any more: two grabs a moment apart alike (a spinner never
    /// stops, so the wait is bounded).
    [[nodiscard]] QImage settledFrame();

    QString m_outDir;
    QQuickWindow *m_window;
    Localization *m_localization;
    ThemeProvider *m_theme;
    QObject *m_tokens;
    QList<Variant> m_variants;
    int m_count = 0;
};
